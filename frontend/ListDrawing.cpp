#include "frontend/ListDrawing.h"

#include <algorithm>

#include "frontend/Canvas.h"
#include "frontend/Keys.h"

int clampedIndex(int index, int count) {
  return count <= 0 ? 0 : std::clamp(index, 0, count - 1);
}

int cursorAfter(Key key, int index, int count, int page) {
  switch (key) {
    case Key::Up:
      return clampedIndex(index - 1, count);
    case Key::Down:
      return clampedIndex(index + 1, count);
    case Key::Left:
      return clampedIndex(index - page, count);
    case Key::Right:
      return clampedIndex(index + page, count);
    default:
      return -1;
  }
}

int listRowPixels(const SkinWidget* element) {
  if (!element) return 26;
  if (element->itemHeight > 0) return element->itemHeight;
  return element->font.size + 6;
}

int listPageRows(const SkinWidget* element) {
  if (!element) return 10;
  return std::max(1, element->rect.height / std::max(1, listRowPixels(element)));
}

void drawListRows(Canvas& canvas, const SkinWidget* element, const std::vector<std::string>& rows,
                  int selected, bool marked) {
  TextStyle style = textStyle(element);
  style.noWrap = true;
  style.valign = VAlign::Top;
  if (!style.transparent && style.background) canvas.fill(canvas.box(), style.background);
  TextStyle selectedStyle = style;
  selectedStyle.bold = true;
  selectedStyle.transparent = false;
  selectedStyle.foreground = element && element->foregroundSelected
                                 ? element->foregroundSelected
                                 : SkinColor{0, 0xff, 0xff, 0xff};
  selectedStyle.background = element && element->backgroundSelected
                                 ? element->backgroundSelected
                                 : SkinColor{0, 0x30, 0x7d, 0xc3};
  // A row takes the cells its pixel height scales to, but never so many that fewer rows show than
  // the layout gives the list (rounding to whole cells would otherwise hide the second answer of
  // a small yes/no box).
  const CanvasRect box = canvas.box();
  const int layoutRows = std::max(1, listPageRows(element));
  const int rowCells =
      std::clamp(canvas.rowsFor(listRowPixels(element)), 1, std::max(1, box.height / layoutRows));
  const int perPage = std::max(1, box.height / rowCells);
  const int count = static_cast<int>(rows.size());
  const int first = selected >= 0 ? (selected / perPage) * perPage : std::max(0, count - perPage);
  for (int i = first; i < count && i < first + perPage; ++i) {
    bool isSelected = i == selected;
    std::string line = marked ? std::string(isSelected ? "> " : "  ") + rows[static_cast<size_t>(i)]
                              : rows[static_cast<size_t>(i)];
    int row = (i - first) * rowCells + (rowCells - 1) / 2;
    canvas.drawLine(row, line, isSelected ? selectedStyle : style);
  }
}

std::string listDump(const std::vector<std::string>& rows, int selected) {
  std::string out;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i) out += '\n';
    out += static_cast<int>(i) == selected ? "> " : "  ";
    out += rows[i];
  }
  return out;
}
