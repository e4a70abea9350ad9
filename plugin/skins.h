#pragma once
// The layout texts of skins/ as built into the module (made from the XML files at build time).

#include <string_view>

namespace plugin {

// The text of skins/<stem>.xml ("graviks_hd" for the full-HD update wizard, "graviks" for the
// small one); empty for a stem that the module was built without.
std::string_view skinText(std::string_view stem);

}  // namespace plugin
