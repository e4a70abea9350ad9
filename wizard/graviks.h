#pragma once
// The update wizard screen.

#include <string>

#include "frontend/ConfigList.h"

namespace plugin {

class graviks : public ConfigListScreen {
 public:
  static inline std::string skin;  // chosen by the module start-up
  explicit graviks(Session& session, int unused = 0);
};

}  // namespace plugin
