// A test plugin that needs a name exported by another plugin's module at its start-up.
#include "frontend/Module.h"

namespace {

// Set by the start-up function below and called by descriptors, so start-up has to succeed first:
// calling an empty std::function throws.
std::function<std::string()> modelName;

std::vector<PluginDescriptor> descriptors(const PluginArguments&) {
  PluginDescriptor extended;
  // With the helper's model name this becomes "Importer of TB-4K", which shows that the call
  // reached the other module.
  extended.name = "Importer of " + modelName();
  extended.where = {PluginDescriptor::WHERE_MENU};
  extended.fnc = MenuFunction([](const std::string& menuid) {
    if (menuid != "extended") return std::vector<MenuEntry>{};
    // Weight 20 puts this entry ahead of the good plugin's, which has 60.
    return std::vector<MenuEntry>{{"Importer entry", [](Session&) {}, "importer", 20}};
  });
  PluginDescriptor wizard;
  wizard.name = "Importer wizard";
  wizard.where = {PluginDescriptor::WHERE_WIZARD};
  wizard.fnc = WizardEntry{1, nullptr, "importer"};
  return {extended, wizard};
}

}  // namespace

E2_MODULE {
  static ModuleInterface module{
      []() -> Result<void> {
        auto helper = importModule("Plugins.Extensions.CoreGood.helper");
        // Either error is handed back as the result of the start-up, so the plugin counts as
        // failed and its descriptors are not asked for.
        if (!helper) return helper.error();
        auto found = helper.value()->get<std::function<std::string()>>("modelName");
        if (!found) return found.error();
        modelName = found.value();
        return {};
      },
      descriptors,
      {},
  };
  return &module;
}
