#include "frontend/ScreenPainter.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "frontend/Canvas.h"
#include "frontend/Converter.h"
#include "frontend/Label.h"
#include "frontend/MessageBox.h"
#include "frontend/PictureDrawing.h"
#include "frontend/Screen.h"
#include "frontend/Session.h"
#include "frontend/Skin.h"

namespace {

const SkinColor kWindowBackground{0x00, 0x18, 0x18, 0x28};

struct Scale {
  double x = 1;
  double y = 1;
  SkinRect placed;

  CanvasRect cells(const SkinRect& rect, bool onScreen) const {
    double left = (onScreen ? placed.x : 0) + rect.x;
    double top = (onScreen ? placed.y : 0) + rect.y;
    int x1 = static_cast<int>(std::lround(left * x));
    int y1 = static_cast<int>(std::lround(top * y));
    int x2 = static_cast<int>(std::lround((left + rect.width) * x));
    int y2 = static_cast<int>(std::lround((top + rect.height) * y));
    // Anything with a size keeps at least one cell.
    if (rect.width > 0 && x2 <= x1) x2 = x1 + 1;
    if (rect.height > 0 && y2 <= y1) y2 = y1 + 1;
    return {x1, y1, x2 - x1, y2 - y1};
  }
};

CanvasRect intersect(const CanvasRect& a, const CanvasRect& b) {
  int x1 = std::max(a.x, b.x);
  int y1 = std::max(a.y, b.y);
  int x2 = std::min(a.x + a.width, b.x + b.width);
  int y2 = std::min(a.y + a.height, b.y + b.height);
  return {x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
}

std::string currentTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M", &local);
  return text;
}

// The title a screen shows: the one it set, else its skin's.
std::string shownTitle(const Screen& screen) {
  if (!screen.getTitle().empty() || !screen.layout()) return screen.getTitle();
  return screen.layout()->title;
}

// What a skin element with a `source` shows.
std::string sourceText(const Screen& screen, const SkinWidget& element) {
  if (!element.convertType.empty()) {
    return convert(element.convertType, element.convertArgument).value_or("");
  }
  if (element.source == "Title") return shownTitle(screen);
  if (element.source == "global.CurrentTime") return currentTime();
  if (auto* label = dynamic_cast<const Label*>(screen.find(element.source))) {
    return label->getText();
  }
  return "";
}

void paintElement(const Screen& screen, const SkinWidget& element, Canvas& canvas) {
  switch (element.kind) {
    case SkinWidget::Widget:
      if (!element.name.empty()) {
        auto* component = dynamic_cast<const GUIComponent*>(screen.find(element.name));
        if (component && component->visible()) component->draw(canvas);
      } else {
        canvas.drawText(sourceText(screen, element), textStyle(&element));
      }
      break;
    case SkinWidget::Picture:
      drawPicture(canvas, element.pixmap);
      break;
    case SkinWidget::FixedLabel:
      if (!element.text.empty()) {
        canvas.drawText(element.text, textStyle(&element));
      } else if (element.background && element.background->opaque()) {
        // A thin box is a rule; a larger one a panel, which the terminal leaves to its colour.
        if (element.rect.height <= 3) {
          canvas.rule(canvas.box(), "─");
        } else if (element.rect.width <= 3) {
          canvas.rule(canvas.box(), "│");
        } else {
          canvas.fill(canvas.box(), element.background);
        }
      }
      break;
  }
}

}  // namespace

void paintScreen(const Screen& screen, Canvas& canvas, const SkinRect* on) {
  const SkinScreen* layout = screen.layout();
  if (!layout) return;
  const SkinRect desktop = on ? *on : desktopFor(*layout);
  Scale scale;
  scale.x = static_cast<double>(canvas.width()) / desktop.width;
  scale.y = static_cast<double>(canvas.height()) / desktop.height;
  scale.placed = placeOnDesktop(*layout, desktop);
  canvas.setPixelsPerRow(1.0 / scale.y);

  const CanvasRect area = scale.cells({0, 0, layout->rect.width, layout->rect.height}, true);
  if (layout->framed()) {
    canvas.fill(area, layout->background && layout->background->opaque() ? layout->background
                                                                         : kWindowBackground);
    canvas.frame(area, shownTitle(screen));
  } else if (layout->background && layout->background->opaque()) {
    canvas.fill(area, layout->background);
  } else {
    // Transparent: the colours of a screen below show through, its texts do not.
    canvas.rule(area, " ");
  }

  std::vector<const SkinWidget*> order;
  for (const auto& element : layout->widgets) order.push_back(&element);
  std::stable_sort(order.begin(), order.end(), [](const SkinWidget* a, const SkinWidget* b) {
    return a->zPosition < b->zPosition;
  });
  for (const SkinWidget* element : order) {
    CanvasRect box = intersect(scale.cells(element->rect, true), area);
    if (box.empty()) continue;
    canvas.setBox(box);
    paintElement(screen, *element, canvas);
  }
  canvas.setBox({0, 0, canvas.width(), canvas.height()});
}

namespace {

// A screen whose box covers its whole desktop (a 1280x720 or 1920x1080 one) hides every screen
// below it, whatever its background: the terminal does not draw the picture that gives a
// transparent full-size screen its look.
bool coversDesktop(const Screen& screen) {
  const SkinScreen* layout = screen.layout();
  if (!layout) return false;
  const SkinRect desktop = desktopFor(*layout);
  const SkinRect placed = placeOnDesktop(*layout, desktop);
  return placed.x <= 0 && placed.y <= 0 && placed.x + layout->rect.width >= desktop.width &&
         placed.y + layout->rect.height >= desktop.height;
}

}  // namespace

void paintSession(const Session& session, Canvas& canvas) {
  canvas.clear();
  auto dialogs = session.dialogs();
  if (dialogs.empty()) return;
  // From the topmost screen that covers the desktop upwards: message boxes and smaller screens
  // stand over the screens below them.
  size_t first = dialogs.size() - 1;
  while (first > 0 && !coversDesktop(*dialogs[first])) --first;
  SkinRect desktop{0, 0, 0, 0};
  for (size_t i = first; i < dialogs.size(); ++i) {
    const Screen* dialog = dialogs[i];
    if (!dialog->layout() || dynamic_cast<const MessageBox*>(dialog)) continue;
    SkinRect needed = desktopFor(*dialog->layout());
    if (needed.width > desktop.width) desktop = needed;
  }
  for (size_t i = first; i < dialogs.size(); ++i) {
    bool own = desktop.width == 0 || dynamic_cast<const MessageBox*>(dialogs[i]);
    paintScreen(*dialogs[i], canvas, own ? nullptr : &desktop);
  }
}
