#pragma once
// The module's start-up and the entry points the front end calls.

#include <string>
#include <vector>

#include "frontend/PluginDescriptor.h"
#include "frontend/Result.h"

class Session;

namespace plugin {

// Runs the start-up once: translation, module state, options, settings keys, layouts. Fails
// (the module is then not loaded) when the menu plugin or a value it needs is missing.
Result<void> startModule();

std::vector<PluginDescriptor> Plugins(const PluginArguments& kwargs = {});
std::vector<MenuEntry> startSetup(const std::string& menuid);
void main(Session& session);

}  // namespace plugin
