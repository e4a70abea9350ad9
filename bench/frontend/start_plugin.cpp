// A plugin of ordinary weight for the start-up benchmark: a start-up that adds a settings key and
// a converter, and the descriptors of a plugin-menu entry, an "extended" menu hook and a wizard.
#include "frontend/Converter.h"
#include "frontend/Module.h"
#include "frontend/config.h"

namespace {

std::vector<PluginDescriptor> descriptors(const PluginArguments& arguments) {
  PluginDescriptor menu;
  menu.name = "Bench plugin";
  menu.description = arguments.count("path") ? arguments.at("path") : "";
  menu.where = {PluginDescriptor::WHERE_PLUGINMENU, PluginDescriptor::WHERE_EXTENSIONSMENU};
  menu.fnc = SessionFunction([](Session&) {});
  PluginDescriptor extended;
  extended.name = "Bench plugin";
  extended.where = {PluginDescriptor::WHERE_MENU};
  extended.fnc = MenuFunction([](const std::string& menuid) {
    if (menuid != "extended") return std::vector<MenuEntry>{};
    return std::vector<MenuEntry>{{"Bench plugin", [](Session&) {}, "bench", 50}};
  });
  PluginDescriptor wizard;
  wizard.name = "Bench wizard";
  wizard.where = {PluginDescriptor::WHERE_WIZARD};
  wizard.fnc = WizardEntry{10, nullptr, ""};
  return {menu, extended, wizard};
}

}  // namespace

E2_MODULE {
  static ModuleInterface module{
      [] {
        config.subsection("plugins").subsection("bench").add<ConfigYesNo>("enabled", true);
        registerConverter("benchInfo", [](const std::string& argument) { return argument; });
        return Result<void>();
      },
      descriptors,
      {},
  };
  return &module;
}
