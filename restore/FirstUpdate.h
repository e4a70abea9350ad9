#pragma once
// The restore wizard, run at the first start of a new image.

#include <optional>
#include <string>

#include "frontend/Screen.h"

namespace plugin {

class FirstUpdate : public Screen {
 public:
  static inline std::string skin;  // chosen by the module start-up
  explicit FirstUpdate(Session& session, std::optional<std::string> message = std::nullopt);
};

}  // namespace plugin
