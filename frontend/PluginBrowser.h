#pragma once
// The plugin browser: the plugin-menu descriptors by name, the chosen one's description below;
// OK calls the plugin's main with the session.

#include <string>
#include <vector>

#include "frontend/PluginDescriptor.h"
#include "frontend/Result.h"
#include "frontend/Screen.h"

class PluginBrowser : public Screen {
 public:
  explicit PluginBrowser(Session& owner);
  const std::vector<PluginDescriptor>& plugins() const { return plugins_; }

 private:
  void ok();
  void describe();
  std::vector<PluginDescriptor> plugins_;
};

// Opens the plugin browser and picks the plugin named `name` in it, as a user does. Fails when
// no plugin-menu descriptor has that name or the browser cannot be opened.
Result<void> openPluginByName(Session& session, const std::string& name);
