#pragma once

#include <string>

namespace plugin {

// Translates a user text: the plugin's own catalogue ("graviks") first; when that gives the text
// back unchanged, the front end's ("enigma2"). "" stays "".
std::string _(const std::string& txt);

}  // namespace plugin
