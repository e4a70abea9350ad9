#include "backup/contents.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <string_view>
#include <utility>

#include "frontend/Directories.h"
#include "frontend/Picon.h"
#include "frontend/config.h"
#include "helpers/files.h"
#include "helpers/paths.h"
#include "helpers/runners.h"
#include "helpers/strings.h"
#include "state/state.h"
#include "state/tables.h"

namespace plugin {

namespace {

constexpr const char* kUserList = "/etc/TolvaneGraviks.xml";
constexpr const char* kPackageList = "/etc/plugins";
constexpr const char* kPathLog = "/tmp/rutascopiar";
constexpr const char* kListing = "/tmp/templist";
constexpr const char* kReloadFolder = "/usr/lib/enigma2/python/Plugins/Extensions/reloadPlugin";

// The text of a front-end setting such as "config.misc.epgcache_filename"; none when absent.
std::optional<std::string> settingText(const std::string& name) {
  ConfigElement* element = config.misc.find(name);
  if (element == nullptr) return std::nullopt;
  return element->toString();
}

// The path list being built and the outside paths it leaves out.
struct Lista {
  std::string cret;
  std::vector<std::string> omitidas;

  // Appends an outside path as one word. One holding a NUL byte (a user list saved as UTF-16 is
  // full of them) is left out: the shell would end the whole line inside its quotes.
  void agrega(const std::string& ruta) {
    if (ruta.find('\0') != std::string::npos) {
      omitidas.push_back(ruta);
      return;
    }
    cret += " " + argumentoTar(ruta);
  }
  // The same, unless the list already holds it between blanks.
  void agregaUnaVez(const std::string& ruta) {
    if (cret.find(" " + argumentoTar(ruta) + " ") != std::string::npos) return;
    agrega(ruta);
  }
};

}  // namespace

std::string carpetaTrasEnlace(const std::string& ruta) {
  if (ruta.size() < 2 || !ruta.ends_with('/') || ruta.find('\0') != std::string::npos) return ruta;
  const std::string enlace = ruta.substr(0, ruta.find_last_not_of('/') + 1);
  struct stat info {};
  if (::lstat(enlace.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return ruta;
  return isFolder(enlace) ? ruta + "." : ruta;
}

std::string argumentoTar(const std::string& ruta) {
  return shellQuote(ruta.starts_with("-") ? "./" + ruta : ruta);
}

std::string listaPaquetes(const std::string& salidaOpkg) {
  const std::vector<std::string>& drivers = driversUSB();
  std::string list;
  std::string_view rest = salidaOpkg;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.find("enigma2-plugin") == std::string_view::npos &&
        line.find("openvpn") == std::string_view::npos &&
        line.find("rclone") == std::string_view::npos) {
      continue;
    }
    std::string_view name = line.substr(0, line.find(' '));
    if (std::find(drivers.begin(), drivers.end(), name) != drivers.end()) continue;
    list.append(name);
    list += '\n';
  }
  return list;
}

std::vector<std::string> rutasUsuario(const std::string& texto) {
  std::string text = texto;
  replaceAll(text, "\n", ",");
  replaceAll(text, "\r", ",");
  replaceAll(text, ",,", ",");
  std::vector<std::string> paths;
  if (text.size() <= 2) return paths;
  for (std::string& part : split(text, ',')) {
    size_t first = part.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    size_t last = part.find_last_not_of(" \t");
    paths.push_back(part.substr(first, last - first + 1));
  }
  return paths;
}

std::optional<std::string> rutaSoftcam(const std::string& contenido) {
  std::string name = contenido;
  std::erase(name, '\n');
  if (name.empty()) return std::nullopt;
  for (const char* taken : {"CCcam", "oscam", "Oscam", "sbox"}) {
    if (name.starts_with(taken)) return std::nullopt;
  }
  return "/usr/bin/" + name;
}

Result<std::string> devcarpetas(const std::string& ruta) {
  std::string result;
  for (const std::string& parent : split(ruta, ',')) {
    if (parent.empty()) continue;
    (void)runShellLine("ls -p " + shellQuote(parent) + " >" + kListing);
    std::string listing;
    if (fileExists(kListing)) listing = readFile(kListing).valueOr("");
    bool skins = parent.starts_with("/usr/share/enigma2/");
    for (const std::string& line : split(listing, '\n')) {
      if (line.find('/') == std::string::npos) continue;
      if (skins && !fileExists(parent + line + "skin.xml") &&
          !fileExists(parent + line + "skin_display.xml")) {
        continue;
      }
      std::string name = line;
      std::erase(name, '/');
      auto valid = rutavalida(limpiaruta(lower(name)));
      if (!valid) {
        ::unlink(kListing);
        return valid.error();
      }
      if (valid.value()) result += " " + shellQuote(parent + name);
    }
    ::unlink(kListing);
  }
  return result;
}

Result<OrdenCopia> procesacopia(const std::string& archivo) {
  (void)runShellLine(std::string("date >") + kPathLog);
  const std::vector<std::string>& tables = rutascopia;
  ConfigYesNo* options[] = {&copychannels, &copyfiles, &copycam, &copysettings};
  Lista lista;
  std::string& cret = lista.cret;

  for (size_t k = 0; k < 4 && k < tables.size(); ++k) {
    if (!options[k]->value()) continue;
    for (const std::string& path : split(tables[k], ',')) {
      if (!path.empty()) cret += " " + slash(carpetaTrasEnlace(path));
    }
  }
  if (!copyplugins.value() && isFolder(kReloadFolder)) {
    cret += " " + slash(std::string(kReloadFolder) + "/*");
  }

  if (copycam.value() && pathExists("/etc/.BinCamd")) {
    auto softcam = rutaSoftcam(readFile("/etc/.BinCamd").valueOr(""));
    if (softcam) lista.agrega(*softcam);
  }

  if (copyfiles.value()) {
    auto epg = settingText("epgcache_filename");
    if (epg && epg->starts_with("/home")) lista.agrega(*epg);
    for (const std::string& folder : searchPaths) {
      if (folder.starts_with("/media/") || folder.starts_with("/hdd/") ||
          folder == "/usr/share/enigma2/" || folder == "/") {
        continue;
      }
      lista.agregaUnaVez(folder);
    }
    if (auto picons = settingText("tol_picon_path")) lista.agregaUnaVez(*picons);
  }

  if (pathExists(kUserList)) {
    if (copyplugins.value() && tables.size() > 4) {
      auto folders = devcarpetas(tables[4]);
      if (!folders) return folders.error();
      cret += folders.value();
    }
    if (copyxml.value()) {
      auto list = readFile(kUserList);
      if (!list) return list.error();
      for (const std::string& path : rutasUsuario(list.value())) {
        lista.agrega(carpetaTrasEnlace(path));
      }
    }
  }

  auto installed = readShellLine(std::string("opkg list-installed 2>>") + kBackupLog);
  if (!installed) {
    const Error& failed = installed.error();
    std::string why = failed.exitCode != 0 ? "'opkg list-installed' exited with status " +
                                                 std::to_string(failed.exitCode)
                                           : failed.message;
    return Error{"cannot list the installed packages: " + why, 0, failed.exitCode};
  }
  if (auto written = replaceFile(kPackageList, listaPaquetes(installed.value())); !written) {
    return written.error();
  }
  cret += std::string(" ") + kPackageList;

  if (isFile("/etc/vtuner.conf")) cret += " /etc/vtuner.conf";
  for (const char* any : {"/etc/openvpn", "/etc/keys"}) {
    if (pathExists(any)) cret += std::string(" ") + any;
  }
  for (const char* file :
       {"/etc/zentrix/ipwhite", "/etc/zentrix/token", "/etc/zentrix/userid", "/etc/hosts.known"}) {
    if (isFile(file)) cret += std::string(" ") + file;
  }

  std::string logged = cret;
  std::replace(logged.begin(), logged.end(), '\'', '"');
  (void)appendToFile(kPathLog, logged + "\n");

  return OrdenCopia{"tar -cvzf " + shellQuote(archivo) + " " + cret, std::move(lista.omitidas)};
}

}  // namespace plugin
