#include "helpers/paths.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include "helpers/files.h"
#include "plugin/state.h"

namespace plugin {

namespace {

constexpr const char* kImagePackages = "/etc/tolvaneP";

void removeAll(std::string& text, const std::string& what) {
  if (what.empty()) return;
  size_t out = 0;
  size_t pos = 0;
  while (true) {
    size_t found = text.find(what, pos);
    size_t end = found == std::string::npos ? text.size() : found;
    if (out != pos) std::copy(text.begin() + pos, text.begin() + end, text.begin() + out);
    out += end - pos;
    if (found == std::string::npos) break;
    pos = found + what.size();
  }
  text.resize(out);
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
}

std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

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
  if (::access(kImagePackages, F_OK) == 0) {
    auto text = readFile(kImagePackages);
    if (!text) return text.error();
    packages = std::move(text.value());
  }
  std::string excluidos = excluidosDe(protegidos, packages);
  std::string name = lower(cuala);
  if (name.empty()) return false;
  return excluidos.find("," + name + ",") == std::string::npos;
}

}  // namespace plugin
