#pragma once

#include "frontend/GUIComponent.h"

class ProgressBar : public GUIComponent {
 public:
  void setValue(int percent);  // clamped to 0..100
  int getValue() const { return value_; }

  void draw(Canvas& canvas) const override;
  std::string dumpText() const override;  // "42%"

 private:
  int value_ = 0;
};
