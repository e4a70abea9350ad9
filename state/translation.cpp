#include "state/translation.h"

#include <libintl.h>

namespace plugin {

std::string _(const std::string& txt) {
  // A lookup of "" answers the catalogue's header, which is no user text.
  if (txt.empty()) return "";
  std::string own = dgettext("graviks", txt.c_str());
  if (own != txt) return own;
  return dgettext("enigma2", txt.c_str());
}

}  // namespace plugin
