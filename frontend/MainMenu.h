#pragma once
// The main menu: "Plugins" opens the plugin browser, "Extended" the menu of the id "extended".

#include "frontend/Screen.h"

class MainMenu : public Screen {
 public:
  explicit MainMenu(Session& owner);

 private:
  void ok();
};
