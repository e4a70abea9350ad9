#include "frontend/Module.h"

#include <dlfcn.h>
#include <exception>
#include <set>

#include "frontend/Directories.h"

namespace {

struct Modules {
  std::map<std::string, std::unique_ptr<Module>> loaded;
  std::map<std::string, Error> failed;
  std::set<std::string> starting;  // imports under way, to refuse a circular one
};

Modules& modules() {
  static Modules* all = new Modules;  // modules stay loaded until the process ends
  return *all;
}

// "Plugins.Extensions.Vornel.hardinfo" -> "<SCOPE_PLUGINS>/Extensions/Vornel/hardinfo.so".
std::string moduleFile(const std::string& dottedName) {
  const std::string prefix = "Plugins.";
  if (dottedName.compare(0, prefix.size(), prefix) != 0 || dottedName.size() == prefix.size()) {
    return "";
  }
  std::string relative = dottedName.substr(prefix.size());
  for (char& c : relative) {
    if (c == '.') c = '/';
  }
  return resolveFilename(SCOPE_PLUGINS, relative + ".so");
}

Result<void> runStart(const std::string& dottedName, ModuleInterface& interface) {
  if (!interface.start) return {};
  try {
    Result<void> started = interface.start();
    if (!started) return Error{dottedName + ": " + started.error().message};
  } catch (const std::exception& raised) {
    return Error{dottedName + ": start-up raised: " + raised.what()};
  } catch (...) {
    return Error{dottedName + ": start-up raised"};
  }
  return {};
}

}  // namespace

Result<const Module*> importModule(const std::string& dottedName) {
  Modules& all = modules();
  if (auto it = all.loaded.find(dottedName); it != all.loaded.end()) return it->second.get();
  if (auto it = all.failed.find(dottedName); it != all.failed.end()) return it->second;
  if (all.starting.count(dottedName)) return Error{dottedName + ": circular import"};

  auto fail = [&](Error error) -> Result<const Module*> {
    all.failed.emplace(dottedName, error);
    return error;
  };
  std::string file = moduleFile(dottedName);
  if (file.empty() || !fileExists(file)) return fail(Error{"No module named " + dottedName});

  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return fail(Error{dottedName + ": " + ::dlerror()});
  using Entry = ModuleInterface* (*)();
  auto entry = reinterpret_cast<Entry>(::dlsym(handle, E2_MODULE_SYMBOL));
  ModuleInterface* interface = entry ? entry() : nullptr;
  if (!interface) {
    // Left loaded: a library's constructors may have registered things that point into it.
    return fail(Error{dottedName + ": no " E2_MODULE_SYMBOL " in " + file});
  }

  all.starting.insert(dottedName);
  Result<void> started = runStart(dottedName, *interface);
  all.starting.erase(dottedName);
  if (!started) return fail(started.error());

  auto module = std::make_unique<Module>();
  module->name_ = dottedName;
  module->file_ = file;
  module->handle_ = handle;
  module->interface_ = interface;
  const Module* result = module.get();
  all.loaded.emplace(dottedName, std::move(module));
  return result;
}
