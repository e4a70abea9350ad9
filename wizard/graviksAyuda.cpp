/*
 * Shows a scrolling help page whose text depends on the user's language and on the receiver. The
 * constructor only sets up the widget and the keys; the text is loaded when the layout is
 * finished, by `actualiza`. That picks a file with `archivoAyuda`, converts its bytes and lets
 * `textoAyuda` fill in the instructions kept in `infobox`.
 */
#include "wizard/graviksAyuda.h"

#include "frontend/ActionMap.h"
#include "frontend/Directories.h"
#include "frontend/ScrollLabel.h"
#include "helpers/files.h"
#include "helpers/strings.h"
#include "helpers/sysinfo.h"
#include "state/state.h"
#include "state/translation.h"

namespace plugin {

namespace {

constexpr const char* kHelpFolder = "/usr/lib/enigma2/python/Plugins/Extensions/graviks/";

}  // namespace

std::string textoAyuda(const std::string& texto, const std::string& infobox) {
  // With the instructions "Hold OK", a text "Flash[#prt#]" becomes "Flash: Hold OK"; with none it
  // gets the general advice in parentheses instead.
  const std::string relleno =
      infobox.empty() ? "(" + _("Follow the manufacturer's instructions for your receiver") + ")"
                      : ": " + infobox;
  return replaceText(replaceText(texto, "[#prt#]", relleno), "/media/hdd",
                     "/media/hdd | /media/mmcblk0p1");
}

// `carpeta` must end in a slash, since the file name is joined straight on. The Spanish path is
// returned without a check that it exists, so a caller must cope with a file that cannot be read.
std::string archivoAyuda(const std::string& carpeta, const std::string& codigo) {
  std::string stem = carpeta + "info_" + codigo;
  if (!fileExists(stem + ".info")) stem = carpeta + "info_en";
  if (!fileExists(stem + ".info")) stem = carpeta + "info_es";
  return stem + ".info";
}

graviksAyuda::graviksAyuda(Session& owner, std::string textoinfo)
    : Screen(owner, skin), infobox(std::move(textoinfo)) {
  add<ScrollLabel>("ayuda", "");
  add<ActionMap>("setupActions",
                 std::vector<std::string>{"SetupActions", "ColorActions", "DirectionActions"},
                 ActionMap::Actions{
                     {"red", [this] { salir(); }},
                     {"green", [this] { salir(); }},
                     {"save", [this] { salir(); }},
                     {"cancel", [this] { salir(); }},
                     {"blue", [this] { salir(); }},
                     {"ok", [this] { salir(); }},
                     {"yellow", [this] { salir(); }},
                     {"up", [this] { key_up(); }},
                     {"down", [this] { key_down(); }},
                     {"left", [this] { key_up(); }},
                     {"right", [this] { key_down(); }},
                 },
                 -2);
  onLayoutFinish.push_back([this] { actualiza(); });
}

void graviksAyuda::actualiza() {
  // A missing or unreadable file leaves the page empty; a text that is not windows-1252 is shown
  // as read.
  const std::string texto = readFile(archivoAyuda(kHelpFolder, glenguaje)).valueOr("");
  // The conversion comes first so that it touches the file's own bytes only: the translated advice
  // and `infobox` are put in afterwards and stay as they are.
  get<ScrollLabel>("ayuda").setText(textoAyuda(fromWindows1252(texto), infobox));
}

void graviksAyuda::key_up() {
  get<ScrollLabel>("ayuda").pageUp();
}
void graviksAyuda::key_down() {
  get<ScrollLabel>("ayuda").pageDown();
}
void graviksAyuda::salir() {
  close();
}

}  // namespace plugin
