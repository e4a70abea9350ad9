// The module the front end loads from the plugin folder: its start-up and its descriptors. No
// exception leaves the module; one that escapes is the load's or the listing's failure.
#include <exception>

#include "frontend/Log.h"
#include "frontend/Module.h"
#include "plugin/plugin.h"

E2_MODULE {
  static ModuleInterface module{
      .start = []() -> Result<void> {
        try {
          return plugin::startModule();
        } catch (const std::exception& e) {
          return Error{std::string("graviks: start-up failed: ") + e.what()};
        }
      },
      .Plugins = [](const PluginArguments& kwargs) -> std::vector<PluginDescriptor> {
        try {
          return plugin::Plugins(kwargs);
        } catch (const std::exception& e) {
          frontendLog(std::string("graviks: Plugins failed: ") + e.what());
          return {};
        }
      },
      .exports = {},
  };
  return &module;
}
