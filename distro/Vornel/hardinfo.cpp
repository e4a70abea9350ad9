// The menu plugin's hardware information module: tipoModelo() gives the receiver's model
// description from its model line.

#include <functional>
#include <string>

#include "distro/Vornel/SystemInfo.h"
#include "frontend/Module.h"

E2_MODULE {
  static ModuleInterface module{
      // The flag asks the real plugin for a detailed description; the model line has none.
      .exports = {{"tipoModelo", std::function<std::string(bool)>(
                                     [](bool) { return vornel::tipoModelo(vornel::kModelFile); })}},
  };
  return &module;
}
