// A well-behaved test plugin: listed in the plugin menu and the "extended" menu, with a
// first-start wizard, a converter and an exported counter of its start-ups.
#include "frontend/Converter.h"
#include "frontend/Module.h"

namespace {

int starts = 0;

std::vector<PluginDescriptor> descriptors(const PluginArguments&) {
  PluginDescriptor menu;
  menu.name = "Core good";
  menu.description = "A test plugin";
  menu.where = {PluginDescriptor::WHERE_PLUGINMENU};
  menu.icon = "icon.png";
  menu.fnc = SessionFunction([](Session&) {});

  PluginDescriptor extended;
  extended.name = "Core good";
  extended.where = {PluginDescriptor::WHERE_MENU};
  extended.fnc = MenuFunction([](const std::string& menuid) {
    if (menuid != "extended") return std::vector<MenuEntry>{};
    return std::vector<MenuEntry>{{"Core good entry", [](Session&) {}, "coregood", 60}};
  });

  PluginDescriptor wizard;
  wizard.name = "Core good wizard";
  wizard.where = {PluginDescriptor::WHERE_WIZARD};
  wizard.fnc = WizardEntry{5, nullptr, "good"};
  return {menu, extended, wizard};
}

}  // namespace

E2_MODULE {
  static ModuleInterface module{
      [] {
        ++starts;
        registerConverter("coreVersion", [](const std::string& argument) {
          return argument == "Version" ? std::string("7.3") : std::string();
        });
        return Result<void>();
      },
      descriptors,
      {{"starts", std::function<int()>([] { return starts; })}},
  };
  return &module;
}
