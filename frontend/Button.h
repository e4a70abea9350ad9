#pragma once
// A key legend ("Exit", "Check mounts"); drawn like a label in its box.

#include "frontend/Label.h"

class Button : public Label {
 public:
  using Label::Label;
};
