#pragma once
// The update wizard's help screen.

#include <string>

#include "frontend/Screen.h"

namespace plugin {

class graviksAyuda : public Screen {
 public:
  static inline std::string skin;  // chosen by the module start-up
  graviksAyuda(Session& session, std::string textoinfo = "");
};

}  // namespace plugin
