#include "frontend/SelectionList.h"

#include <algorithm>

#include "frontend/Canvas.h"
#include "frontend/Keys.h"
#include "frontend/ListDrawing.h"

namespace {

std::vector<std::string> rowsOf(const std::vector<SelectionEntry>& entries) {
  std::vector<std::string> rows;
  for (const auto& entry : entries) {
    rows.push_back(std::string(entry.selected ? "[x] " : "[ ] ") + entry.description);
  }
  return rows;
}

}  // namespace

void SelectionList::addSelection(std::string description, std::string value, int index,
                                 bool selected) {
  entries_.push_back({std::move(description), std::move(value), index, selected});
}

std::vector<SelectionEntry> SelectionList::getSelectionsList() const {
  std::vector<SelectionEntry> chosen;
  for (const auto& entry : entries_) {
    if (entry.selected) chosen.push_back(entry);
  }
  return chosen;
}

void SelectionList::toggleSelection() {
  if (index_ >= 0 && index_ < static_cast<int>(entries_.size())) {
    auto& entry = entries_[static_cast<size_t>(index_)];
    entry.selected = !entry.selected;
  }
}

void SelectionList::toggleAllSelection() {
  for (auto& entry : entries_) entry.selected = !entry.selected;
}

void SelectionList::moveToIndex(int index) {
  if (entries_.empty()) {
    index_ = 0;
    return;
  }
  index_ = std::clamp(index, 0, static_cast<int>(entries_.size()) - 1);
}

bool SelectionList::handleKey(Key key) {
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

void SelectionList::draw(Canvas& canvas) const {
  drawListRows(canvas, skinWidget(), rowsOf(entries_), index_);
}

std::string SelectionList::dumpText() const {
  return listDump(rowsOf(entries_), index_);
}
