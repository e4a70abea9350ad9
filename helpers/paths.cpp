#include "helpers/paths.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include "helpers/files.h"
#include "helpers/strings.h"
#include "state/state.h"

namespace plugin {

namespace {

constexpr const char* kImagePackages = "/etc/tolvaneP";

}  // namespace

std::string slash(const std::string& laruta) {
  if (laruta.find(' ') == std::string::npos) return laruta;
  return "'" + laruta + "'";
}

std::string limpiaruta(const std::string& cuala) {
  std::string text = cuala;
  for (const char* marker : {"tolvane_", "_tolvane", "-tolvane", "-hd", "-", "_hd", "_", "\n", " ",
                             "/usr/share/enigma2/"}) {
    removeAll(text, marker);
  }
  return text;
}

std::string excluidosDe(const std::string& protegidosTexto, const std::string& paquetes) {
  std::string packages = paquetes;
  removeAll(packages,
            "virtual/mipsel-oe-linux-gcc virtual/mipsel-oe-linux-compilerlibs virtual/libc");
  replaceAll(packages, " enigma2", ",enigma2");
  // The menu plugin's prefix goes before the shorter extensions prefix it begins with.
  for (const char* prefix :
       {"enigma2-plugin-skins-", "enigma2-plugin-systemplugins-",
        "enigma2-plugin-extensions-vrnmenu-", "enigma2-plugin-extensions-", " ", "\n"}) {
    removeAll(packages, prefix);
  }
  std::string excluidos = protegidosTexto + packages;
  removeAll(excluidos, " ");
  removeAll(excluidos, "\n");
  excluidos = "," + excluidos + ",";
  replaceAll(excluidos, ",,,", ",");
  replaceAll(excluidos, ",,", ",");
  return limpiaruta(lower(excluidos));
}

Result<bool> rutavalida(const std::string& cuala) {
  std::string packages;
  if (pathExists(kImagePackages)) {
    auto text = readFile(kImagePackages);
    if (!text) return text.error();
    packages = std::move(text.value());
  }
  // The package list is read at every call, so that a changed one counts at once; the list built
  // from it is kept while neither it nor protegidos changes (a backup asks once per folder).
  static std::string lastProtegidos, lastPackages, excluidos;
  static bool built = false;
  if (!built || packages != lastPackages || protegidos != lastProtegidos) {
    excluidos = excluidosDe(protegidos, packages);
    lastProtegidos = protegidos;
    lastPackages = std::move(packages);
    built = true;
  }
  std::string name = lower(cuala);
  if (name.empty()) return false;
  return excluidos.find("," + name + ",") == std::string::npos;
}

}  // namespace plugin
