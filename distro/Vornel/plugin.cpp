// The distribution's menu plugin, as far as other plugins use it: esHD() tells their layouts
// whether the front end runs a full-HD interface, and the skin converter "tolSysInfo" gives the
// image's version line ("Version") to any layout that shows one.

#include <functional>
#include <string>
#include <vector>

#include "distro/Vornel/SystemInfo.h"
#include "frontend/Converter.h"
#include "frontend/Log.h"
#include "frontend/Module.h"
#include "frontend/boxbranding.h"

namespace vornel {
namespace {

std::string tolSysInfo(const std::string& argument) {
  if (argument == "Version") return versionLine(getImageVersion(), getImageBuild());
  frontendLog("tolSysInfo: no such information: " + argument);
  return "";
}

}  // namespace
}  // namespace vornel

E2_MODULE {
  static ModuleInterface module{
      .start =
          [] {
            registerConverter("tolSysInfo", vornel::tolSysInfo);
            return Result<void>{};
          },
      // The real menu plugin has menus of its own; the stand-in lists none.
      .Plugins = [](const PluginArguments&) { return std::vector<PluginDescriptor>{}; },
      .exports = {{"esHD",
                   std::function<bool()>([] { return vornel::esHD(vornel::kScreenFile); })}},
  };
  return &module;
}
