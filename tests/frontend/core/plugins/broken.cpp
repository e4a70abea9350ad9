// A test plugin whose start-up fails: it needs a module that is not installed. It counts its
// start-ups in the environment, so a test sees that a failed module is not tried again.
#include <cstdlib>
#include <string>

#include "frontend/Module.h"

E2_MODULE {
  static ModuleInterface module{
      []() -> Result<void> {
        const char* before = std::getenv("CORE_BROKEN_STARTS");
        ::setenv("CORE_BROKEN_STARTS", std::to_string((before ? std::atoi(before) : 0) + 1).c_str(),
                 1);
        auto missing = importModule("Plugins.Extensions.CoreMissing.plugin");
        if (!missing) return missing.error();
        return {};
      },
      [](const PluginArguments&) {
        PluginDescriptor never;
        never.name = "Core broken";
        return std::vector<PluginDescriptor>{never};
      },
      {},
  };
  return &module;
}
