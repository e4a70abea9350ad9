#pragma once
// A check list: every entry has a shown text, a value, an index and a check mark.

#include <string>
#include <vector>

#include "frontend/GUIComponent.h"

struct SelectionEntry {
  std::string description;  // shown text
  std::string value;
  int index = 0;
  bool selected = true;
};

class SelectionList : public GUIComponent {
 public:
  void addSelection(std::string description, std::string value, int index, bool selected = true);
  // The checked entries, in list order.
  std::vector<SelectionEntry> getSelectionsList() const;
  const std::vector<SelectionEntry>& entries() const { return entries_; }
  void toggleSelection();     // the entry under the cursor
  void toggleAllSelection();  // every entry flips
  int getSelectionIndex() const { return index_; }
  void moveToIndex(int index);

  void draw(Canvas& canvas) const override;
  std::string dumpText() const override;  // one row a line: "[x] text" or "[ ] text", cursor ">"
  bool focusable() const override { return true; }
  bool handleKey(Key key) override;

 private:
  std::vector<SelectionEntry> entries_;
  int index_ = 0;
};
