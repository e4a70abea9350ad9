#pragma once
// The plugin loader and the list of plugins it loaded.
//
// readPluginList walks <SCOPE_PLUGINS>/<Category>/<Name>/plugin.so, imports each as the module
// "Plugins.<Category>.<Name>.plugin" and asks its Plugins() for descriptors. A module whose load
// or start-up fails, or whose Plugins() fails, is left out; the reason goes to the front end's log
// ("plugin Extensions/graviks failed to load: ...").

#include <string>
#include <vector>

#include "frontend/PluginDescriptor.h"

class PluginComponent {
 public:
  void readPluginList();
  // Asks every loaded module's Plugins() again (the first-start descriptor depends on the disks).
  void reloadDescriptors();
  std::vector<PluginDescriptor> getPlugins(PluginDescriptor::Where where) const;
  // WHERE_MENU descriptors' entries for `menuid`, by weight.
  std::vector<MenuEntry> menuEntries(const std::string& menuid) const;
  // WHERE_WIZARD descriptors, by priority (lowest first).
  std::vector<WizardEntry> wizards() const;

 private:
  std::vector<std::string> modules_;  // dotted names of the loaded plugin modules
  std::vector<PluginDescriptor> descriptors_;
};
extern PluginComponent plugins;
