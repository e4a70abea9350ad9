#include "frontend/ProgressBar.h"

#include <algorithm>

#include "frontend/Canvas.h"

void ProgressBar::setValue(int percent) {
  value_ = std::clamp(percent, 0, 100);
}

void ProgressBar::draw(Canvas& canvas) const {
  const CanvasRect box = canvas.box();
  if (box.empty()) return;
  TextStyle style = textStyle(skinWidget());
  int filled = box.width * value_ / 100;
  int row = box.y + (box.height - 1) / 2;
  for (int x = 0; x < box.width; ++x) {
    canvas.put(box.x + x, row, x < filled ? "█" : "░", style);
  }
}

std::string ProgressBar::dumpText() const {
  return std::to_string(value_) + "%";
}
