#include "frontend/SelectionList.h"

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
  index_ = clampedIndex(index, static_cast<int>(entries_.size()));
}

bool SelectionList::handleKey(Key key) {
  int next =
      cursorAfter(key, index_, static_cast<int>(entries_.size()), listPageRows(skinWidget()));
  if (next < 0 || next == index_) return false;
  index_ = next;
  return true;
}

void SelectionList::draw(Canvas& canvas) const {
  drawListRows(canvas, skinWidget(), rowsOf(entries_), index_);
}

std::string SelectionList::dumpText() const {
  return listDump(rowsOf(entries_), index_);
}
