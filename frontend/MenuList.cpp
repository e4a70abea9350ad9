#include "frontend/MenuList.h"

#include <algorithm>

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
  if (rows_.empty()) {
    index_ = 0;
    return;
  }
  index_ = std::clamp(index, 0, static_cast<int>(rows_.size()) - 1);
}

bool MenuList::handleKey(Key key) {
  int before = index_;
  int page = listPageRows(skinWidget());
  switch (key) {
    case Key::Up:
      moveToIndex(index_ - 1);
      break;
    case Key::Down:
      moveToIndex(index_ + 1);
      break;
    case Key::Left:
      moveToIndex(index_ - page);
      break;
    case Key::Right:
      moveToIndex(index_ + page);
      break;
    default:
      return false;
  }
  return index_ != before;
}

void MenuList::draw(Canvas& canvas) const {
  drawListRows(canvas, skinWidget(), rows_, index_);
}

std::string MenuList::dumpText() const {
  return listDump(rows_, index_);
}
