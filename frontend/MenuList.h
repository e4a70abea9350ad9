#pragma once
// A list of text rows with a cursor.

#include <optional>
#include <string>
#include <vector>

#include "frontend/GUIComponent.h"

class MenuList : public GUIComponent {
 public:
  explicit MenuList(std::vector<std::string> rows = {}) : rows_(std::move(rows)) {}
  void setList(std::vector<std::string> rows);  // cursor back to the first row
  const std::vector<std::string>& getList() const { return rows_; }
  // The row under the cursor; none while the list is empty.
  std::optional<std::string> getCurrentSelection() const;
  int getSelectionIndex() const { return index_; }
  void moveToIndex(int index);

  void draw(Canvas& canvas) const override;
  std::string dumpText() const override;
  bool focusable() const override { return true; }
  bool handleKey(Key key) override;  // up/down move the cursor, left/right a page (no wrap)

 private:
  std::vector<std::string> rows_;
  int index_ = 0;
};
