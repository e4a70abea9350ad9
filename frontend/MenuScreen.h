#pragma once
// A menu of plugin entries: the WHERE_MENU entries for one menu id ("extended"), by weight; OK
// runs the chosen entry with the session.

#include <string>
#include <vector>

#include "frontend/PluginDescriptor.h"
#include "frontend/Screen.h"

class MenuScreen : public Screen {
 public:
  MenuScreen(Session& owner, std::string menuid);
  const std::string& menuid() const { return menuid_; }

 private:
  void ok();
  std::string menuid_;
  std::vector<MenuEntry> entries_;
};
