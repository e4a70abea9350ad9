#include "plugin/layouts.h"

#include "frontend/Directories.h"
#include "helpers/strings.h"
#include "plugin/skins.h"
#include "state/translation.h"

namespace plugin {

namespace {

std::string_view chosen(std::string_view stem, bool hd) {
  return skinText(hd ? std::string(stem) + "_hd" : std::string(stem));
}

}  // namespace

std::string xmlEscape(std::string_view value) {
  std::string escaped;
  escaped.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string fillLayout(std::string_view text, const std::string& title,
                       const std::string& pictureFolder) {
  std::string filled(text);
  if (auto at = filled.find("%s"); at != std::string::npos) filled.replace(at, 2, xmlEscape(title));
  replaceAll(filled, "imagenestmp/", xmlEscape(pictureFolder));
  return filled;
}

std::string pictureFolder() {
  return resolveFilename(SCOPE_PLUGINS) + "Extensions/graviks/img/";
}

std::string graviksLayout(bool hd) {
  return fillLayout(chosen("graviks", hd), _("Tolvane updates wizard"), pictureFolder());
}

std::string graviksAyudaLayout(bool hd) {
  return fillLayout(chosen("graviksAyuda", hd), _("Tolvane updates wizard") + " - " + _("Help"),
                    pictureFolder());
}

// The device chooser is a framed window of the front end's own: its title "Try device" stands in
// the text and its pictures are the front end's buttons, so nothing is filled in.
std::string getDevicesLayout(bool hd) {
  return std::string(chosen("getDevices", hd));
}

std::string FirstUpdateLayout(bool hd) {
  return fillLayout(chosen("FirstUpdate", hd), _("Tolvane autorestore"), pictureFolder());
}

}  // namespace plugin
