#pragma once
// The screens' layouts, full HD or small, with their title and picture folder filled in. The
// module start-up chooses them once, with the menu plugin's esHD().

#include <string>

namespace plugin {

std::string graviksLayout(bool hd);
std::string graviksAyudaLayout(bool hd);
std::string getDevicesLayout(bool hd);
std::string FirstUpdateLayout(bool hd);

}  // namespace plugin
