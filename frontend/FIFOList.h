#pragma once
// A list that keeps the newest rows: once it holds its limit, a new row pushes the oldest out.

#include <string>
#include <vector>

#include "frontend/GUIComponent.h"

class FIFOList : public GUIComponent {
 public:
  explicit FIFOList(int limit = 0) : limit_(limit) {}
  void addItem(std::string row);
  void clear() { rows_.clear(); }
  const std::vector<std::string>& getItems() const { return rows_; }
  // How many rows it keeps; 0 keeps all.
  void setLimit(int limit);
  int limit() const { return limit_; }
  // The widget's height and one row's height, in skin pixels (from its skin element's size and
  // itemHeight; a row is the font size plus a small gap when the skin gives no itemHeight).
  int height() const;
  int itemHeight() const;

  void draw(Canvas& canvas) const override;
  std::string dumpText() const override;

 private:
  std::vector<std::string> rows_;
  int limit_;
};
