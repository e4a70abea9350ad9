#include "frontend/PluginComponent.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "frontend/Directories.h"
#include "frontend/Log.h"
#include "frontend/Module.h"

PluginComponent plugins;

namespace {

// Sub-folders of `folder`, sorted by name, so every start lists the plugins in the same order.
std::vector<std::string> sortedFolders(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(folder, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (it->is_directory(error)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// "Plugins.Extensions.graviks.plugin" -> "Extensions/graviks".
std::string pluginFolderName(const std::string& dottedName) {
  std::string name = dottedName.substr(std::string("Plugins.").size());
  name = name.substr(0, name.rfind('.'));
  std::replace(name.begin(), name.end(), '.', '/');
  return name;
}

// The module's descriptors, each with the plugin's folder; fails when it has no Plugins() or
// that raises.
Result<std::vector<PluginDescriptor>> askDescriptors(const Module& module) {
  auto& interface = module.interface();
  if (!interface.Plugins) return Error{"no Plugins()"};
  std::string folder = resolveFilename(SCOPE_PLUGINS, pluginFolderName(module.name()) + "/");
  std::vector<PluginDescriptor> descriptors;
  try {
    descriptors = interface.Plugins(PluginArguments{{"path", folder}});
  } catch (const std::exception& raised) {
    return Error{std::string("Plugins() raised: ") + raised.what()};
  } catch (...) {
    return Error{"Plugins() raised"};
  }
  for (auto& descriptor : descriptors) descriptor.path = folder;
  return descriptors;
}

bool isAt(const PluginDescriptor& descriptor, PluginDescriptor::Where where) {
  return std::find(descriptor.where.begin(), descriptor.where.end(), where) !=
         descriptor.where.end();
}

void logFailure(const std::string& dottedName, const std::string& reason) {
  frontendLog("plugin " + pluginFolderName(dottedName) + " failed to load: " + reason);
}

}  // namespace

void PluginComponent::readPluginList() {
  modules_.clear();
  descriptors_.clear();
  std::filesystem::path root = resolveFilename(SCOPE_PLUGINS);
  for (const std::string& category : sortedFolders(root)) {
    for (const std::string& name : sortedFolders(root / category)) {
      if (!fileExists((root / category / name / "plugin.so").string())) continue;
      std::string dottedName = "Plugins." + category + "." + name + ".plugin";
      Result<const Module*> module = importModule(dottedName);
      if (!module) {
        logFailure(dottedName, module.error().message);
        continue;
      }
      auto descriptors = askDescriptors(*module.value());
      if (!descriptors) {
        logFailure(dottedName, descriptors.error().message);
        continue;
      }
      modules_.push_back(dottedName);
      for (auto& descriptor : descriptors.value()) descriptors_.push_back(std::move(descriptor));
    }
  }
}

void PluginComponent::reloadDescriptors() {
  descriptors_.clear();
  for (const std::string& dottedName : modules_) {
    Result<const Module*> module = importModule(dottedName);
    if (!module) continue;  // loaded before, so it is in the loader's cache
    auto descriptors = askDescriptors(*module.value());
    if (!descriptors) {
      logFailure(dottedName, descriptors.error().message);
      continue;
    }
    for (auto& descriptor : descriptors.value()) descriptors_.push_back(std::move(descriptor));
  }
}

std::vector<PluginDescriptor> PluginComponent::getPlugins(PluginDescriptor::Where where) const {
  std::vector<PluginDescriptor> found;
  for (const auto& descriptor : descriptors_) {
    if (isAt(descriptor, where)) found.push_back(descriptor);
  }
  return found;
}

std::vector<MenuEntry> PluginComponent::menuEntries(const std::string& menuid) const {
  std::vector<MenuEntry> entries;
  for (const auto& descriptor : descriptors_) {
    const auto* menu = std::get_if<MenuFunction>(&descriptor.fnc);
    if (!isAt(descriptor, PluginDescriptor::WHERE_MENU) || !menu || !*menu) continue;
    try {
      for (auto& entry : (*menu)(menuid)) entries.push_back(std::move(entry));
    } catch (const std::exception& raised) {
      frontendLog("plugin " + descriptor.name + ": menu " + menuid + " raised: " + raised.what());
    } catch (...) {
      frontendLog("plugin " + descriptor.name + ": menu " + menuid + " raised");
    }
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const MenuEntry& a, const MenuEntry& b) { return a.weight < b.weight; });
  return entries;
}

std::vector<WizardEntry> PluginComponent::wizards() const {
  std::vector<WizardEntry> found;
  for (const auto& descriptor : descriptors_) {
    const auto* wizard = std::get_if<WizardEntry>(&descriptor.fnc);
    if (isAt(descriptor, PluginDescriptor::WHERE_WIZARD) && wizard) found.push_back(*wizard);
  }
  std::stable_sort(found.begin(), found.end(), [](const WizardEntry& a, const WizardEntry& b) {
    return a.priority < b.priority;
  });
  return found;
}
