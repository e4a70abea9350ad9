#pragma once
// The device chooser: answers a mount folder, or "Try device" when left without a choice.

#include <string>

#include "frontend/Screen.h"

namespace plugin {

class getDevices : public Screen {
 public:
  static inline std::string skin;  // chosen by the module start-up
  explicit getDevices(Session& session);
};

}  // namespace plugin
