#pragma once
// The idle screen: the time, and MENU opens the main menu.

#include "frontend/Screen.h"

class InfoBar : public Screen {
 public:
  explicit InfoBar(Session& owner);
};
