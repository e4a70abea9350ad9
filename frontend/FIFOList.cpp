#include "frontend/FIFOList.h"

#include "frontend/Canvas.h"
#include "frontend/ListDrawing.h"

void FIFOList::addItem(std::string row) {
  rows_.push_back(std::move(row));
  if (limit_ > 0 && static_cast<int>(rows_.size()) > limit_) {
    rows_.erase(rows_.begin(), rows_.end() - limit_);
  }
}

void FIFOList::setLimit(int limit) {
  limit_ = limit < 0 ? 0 : limit;
  if (limit_ > 0 && static_cast<int>(rows_.size()) > limit_) {
    rows_.erase(rows_.begin(), rows_.end() - limit_);
  }
}

int FIFOList::height() const {
  return skinWidget() ? skinWidget()->rect.height : 0;
}

int FIFOList::itemHeight() const {
  return listRowPixels(skinWidget());
}

// The newest rows at the bottom, as many as the box holds.
void FIFOList::draw(Canvas& canvas) const {
  drawListRows(canvas, skinWidget(), rows_, -1, false);
}

std::string FIFOList::dumpText() const {
  std::string out;
  for (const auto& row : rows_) {
    if (!out.empty()) out += '\n';
    out += row;
  }
  return out;
}
