#pragma once
// Names other modules export: the menu plugin's functions, the screens of the device manager,
// the online flashing tool and the control panel.

#include <string>

#include "frontend/Module.h"
#include "frontend/Result.h"

namespace plugin {

// The name `name` exported by `module`, as T. Fails with the import's reason when the module
// cannot be loaded ("No module named ..."), or with "<module>: no <name>" when it does not
// export the name as T.
template <class T>
Result<T> importName(const std::string& module, const std::string& name) {
  auto imported = importModule(module);
  if (!imported) return imported.error();
  return imported.value()->get<T>(name);
}

}  // namespace plugin
