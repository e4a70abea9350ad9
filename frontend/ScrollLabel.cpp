#include "frontend/ScrollLabel.h"

#include <algorithm>

#include "frontend/Canvas.h"

void ScrollLabel::setText(std::string text) {
  text_ = std::move(text);
  page_ = 0;
  pages_ = 0;
}

void ScrollLabel::pageUp() {
  if (page_ > 0) --page_;
}

void ScrollLabel::pageDown() {
  if (pages_ == 0 || page_ + 1 < pages_) ++page_;
}

void ScrollLabel::draw(Canvas& canvas) const {
  const CanvasRect box = canvas.box();
  if (box.empty()) return;
  TextStyle style = textStyle(skinWidget());
  if (!style.transparent && style.background) canvas.fill(box, style.background);
  // The right-hand column is the scroll bar.
  const int textWidth = std::max(1, box.width - 1);
  auto lines = wrapText(text_, textWidth, false);
  pages_ = std::max(1, static_cast<int>((lines.size() + box.height - 1) / box.height));
  page_ = std::min(page_, pages_ - 1);
  const int page = page_;
  canvas.setBox({box.x, box.y, textWidth, box.height});
  std::string shown;
  for (int row = 0; row < box.height; ++row) {
    size_t index = static_cast<size_t>(page * box.height + row);
    if (index >= lines.size()) break;
    if (!shown.empty()) shown += '\n';
    shown += lines[index];
  }
  TextStyle pageStyle = style;
  pageStyle.noWrap = false;
  canvas.drawText(shown, pageStyle);
  if (pages_ > 1) {
    int barTop = box.y + page * box.height / pages_;
    int barHeight = std::max(1, box.height / pages_);
    TextStyle bar;
    for (int y = box.y; y < box.y + box.height; ++y) {
      canvas.put(box.x + box.width - 1, y, y >= barTop && y < barTop + barHeight ? "█" : "│", bar);
    }
  }
  canvas.setBox(box);
}
