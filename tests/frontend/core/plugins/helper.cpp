// A second module in the good plugin's folder, imported by another plugin by its dotted name.
#include "frontend/Module.h"

E2_MODULE {
  static ModuleInterface module{
      nullptr,
      nullptr,
      {{"modelName", std::function<std::string()>([] { return std::string("TB-4K"); })}},
  };
  return &module;
}
