#pragma once
// A text longer than its box, shown a page at a time.

#include <string>

#include "frontend/GUIComponent.h"

class ScrollLabel : public GUIComponent {
 public:
  explicit ScrollLabel(std::string text = "") : text_(std::move(text)) {}
  void setText(std::string text);  // back to the first page
  const std::string& getText() const { return text_; }
  void pageUp();
  void pageDown();  // stops at the last page (known once the label was drawn)
  int currentPage() const { return page_; }

  void draw(Canvas& canvas) const override;
  std::string dumpText() const override { return text_; }

 private:
  std::string text_;
  mutable int page_ = 0;  // drawing pulls it back onto the last page
  // Pages of the last drawing (the box's lines decide them); 0 before the first one.
  mutable int pages_ = 0;
};
