#pragma once

#include <string>

#include "frontend/GUIComponent.h"

class Label : public GUIComponent {
 public:
  explicit Label(std::string text = "") : text_(std::move(text)) {}
  void setText(std::string text) { text_ = std::move(text); }
  const std::string& getText() const { return text_; }

  void draw(Canvas& canvas) const override;
  std::string dumpText() const override { return text_; }

 private:
  std::string text_;
};
