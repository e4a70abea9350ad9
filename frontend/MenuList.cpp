#include "frontend/MenuList.h"

#include "frontend/Canvas.h"
#include "frontend/Keys.h"
#include "frontend/ListDrawing.h"

void MenuList::setList(std::vector<std::string> rows) {
  rows_ = std::move(rows);
  index_ = 0;
}

std::optional<std::string> MenuList::getCurrentSelection() const {
  if (index_ < 0 || index_ >= static_cast<int>(rows_.size())) return std::nullopt;
  return rows_[static_cast<size_t>(index_)];
}

void MenuList::moveToIndex(int index) {
  index_ = clampedIndex(index, static_cast<int>(rows_.size()));
}

bool MenuList::handleKey(Key key) {
  int next = cursorAfter(key, index_, static_cast<int>(rows_.size()), listPageRows(skinWidget()));
  if (next < 0 || next == index_) return false;
  index_ = next;
  return true;
}

void MenuList::draw(Canvas& canvas) const {
  drawListRows(canvas, skinWidget(), rows_, index_);
}

std::string MenuList::dumpText() const {
  return listDump(rows_, index_);
}
