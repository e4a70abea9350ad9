#pragma once
// Plugin modules: shared libraries in the plugin folders, loaded once per process.
//
// A module is named like the receiver's Python modules: "Plugins.Extensions.Vornel.plugin" is the
// file "<SCOPE_PLUGINS>/Extensions/Vornel/plugin.so". Each module exports one C symbol, declared
// with E2_MODULE below, that hands the front end its interface: a start-up, run once right after
// the library is loaded, which may fail (the module is then not loaded and the reason goes to the
// front end's log), the Plugins() that lists its descriptors (a plugin's "plugin" module), and
// the names it exports to other modules (functions, screen classes), looked up by importers.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/PluginDescriptor.h"
#include "frontend/Result.h"

class Screen;
class Session;

// A screen class as another module exports it: made with the session and keyword arguments
// ("destpath" for the online flashing screen).
using ScreenArguments = std::map<std::string, std::string>;
using ScreenFactory = std::function<std::unique_ptr<Screen>(Session&, const ScreenArguments&)>;

struct ModuleInterface {
  std::function<Result<void>()> start{};  // none: nothing to start, the import succeeds
  // Only a plugin's "plugin" module needs one; the plugin list reports one without it.
  std::function<std::vector<PluginDescriptor>(const PluginArguments&)> Plugins{};
  // Filled by start() or statically: "esHD" -> std::function<bool()>, "FlashOnline" ->
  // ScreenFactory...
  std::map<std::string, std::any> exports;
};

#define E2_MODULE_SYMBOL "e2_module"
// In a module's source: E2_MODULE { static ModuleInterface module{...}; return &module; }
#define E2_MODULE extern "C" __attribute__((visibility("default"))) ModuleInterface* e2_module()

class Module {
 public:
  const std::string& name() const { return name_; }  // dotted
  const std::string& file() const { return file_; }
  ModuleInterface& interface() const { return *interface_; }

  // The exported name as T: module->get<std::function<bool()>>("esHD"). Fails with
  // "Plugins.Extensions.Vornel.plugin: no esHD" when it is missing or of another type.
  template <class T>
  Result<T> get(const std::string& exported) const {
    auto it = interface_->exports.find(exported);
    if (it != interface_->exports.end()) {
      if (const T* value = std::any_cast<T>(&it->second)) return *value;
    }
    return Error{name_ + ": no " + exported};
  }

 private:
  friend Result<const Module*> importModule(const std::string&);
  std::string name_;
  std::string file_;
  void* handle_ = nullptr;
  ModuleInterface* interface_ = nullptr;
};

// Loads the module (once per process; a second import returns the same one) and runs its
// start-up. Fails with the reason when the file is missing ("No module named ..."), cannot be
// loaded, has no E2_MODULE or its start-up fails; a failed module is not retried.
Result<const Module*> importModule(const std::string& dottedName);
