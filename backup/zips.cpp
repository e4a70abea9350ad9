#include "backup/zips.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cctype>

#include "frontend/Directories.h"
#include "helpers/files.h"
#include "helpers/runners.h"
#include "helpers/strings.h"

namespace plugin {

namespace {

constexpr const char* kListing = "/tmp/templist";
constexpr const char* kZipRecord = "/tmp/graviks_errzip.log";

bool isSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The next blank-separated word of `line` from `pos` on; pos ends after it.
std::string nextWord(const std::string& line, size_t& pos) {
  while (pos < line.size() && isSpace(line[pos])) ++pos;
  size_t start = pos;
  while (pos < line.size() && !isSpace(line[pos])) ++pos;
  return line.substr(start, pos - start);
}

// A size column: decimal digits only, read as a 64-bit count; none otherwise.
std::optional<int64_t> sizeOf(const std::string& word) {
  if (word.empty() || word.size() > 18) return std::nullopt;
  int64_t size = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    size = size * 10 + (c - '0');
  }
  return size;
}

}  // namespace

std::optional<std::vector<std::string>> getzips(const std::string& ruta) {
  if (ruta.empty()) return std::nullopt;
  // The folder is quoted; the name pattern stays outside the quotes for the shell to expand.
  (void)runShellLine("ls -1t " + shellQuote(ruta) + "tolvane*.zip >" + kListing);
  std::vector<std::string> zips;
  if (fileExists(kListing)) {
    // ls prints each match as the folder + its name; a piece that does not begin with the folder
    // is the tail of a name holding a line end (or the empty piece after the last line end), not a
    // zip of its own.
    for (const std::string& line : split(readFile(kListing).valueOr(""), '\n')) {
      if (line.starts_with(ruta) && lower(line).ends_with("_usb.zip")) zips.push_back(line);
    }
  }
  ::unlink(kListing);
  return zips;
}

ZipListing parseZipListing(const std::string& listado) {
  ZipListing listing;
  listing.entries.emplace();
  for (const std::string& piece : split(listado, '\n')) {
    std::string line = strip(piece);
    // Length, date and time, then the entry's path inside the zip, blanks and all.
    size_t pos = 0;
    auto size = sizeOf(nextWord(line, pos));
    std::string date = nextWord(line, pos);
    std::string time = nextWord(line, pos);
    while (pos < line.size() && isSpace(line[pos])) ++pos;
    std::string path = line.substr(pos);
    if (!size || date.empty() || time.empty()) continue;
    if (!path.empty() && !path.ends_with("/")) listing.files.push_back(path);
    if (*size <= 0) continue;
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) continue;  // the zip's root holds no image folder

    ZipEntry entry{*size, path.substr(slash + 1), path.substr(0, slash + 1)};
    if (!listing.topFolder) listing.topFolder = entry.folder;
    listing.entries->push_back(std::move(entry));
  }
  return listing;
}

ZipListing devzip(const std::string& ruta) {
  if (!fileExists(ruta)) return {};
  // The old listing goes first, so that a failed unzip leaves none to be read.
  ::unlink(kListing);
  (void)runShellLine("unzip -l " + shellQuote(ruta) + " >" + kListing);
  ZipListing listing;
  if (fileExists(kListing)) {
    listing = parseZipListing(readFile(kListing).valueOr(""));
  } else {
    listing.entries.emplace();
  }
  ::unlink(kListing);
  return listing;
}

bool ziparchivook(const ZipEntry& elemento, const std::string& ruta) {
  std::string path = ruta + elemento.name;
  if (!fileExists(path)) return false;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  return static_cast<int64_t>(info.st_size) == elemento.size;
}

bool verificaDes(const std::string& archivo, const std::string& rutainstall,
                 const std::function<bool(const std::string&)>& comprobar) {
  ZipListing listing = devzip(archivo);
  if (!listing.entries) return true;
  for (const ZipEntry& entry : *listing.entries) {
    if (comprobar && !comprobar(entry.folder + entry.name)) continue;
    if (ziparchivook(entry, rutainstall + entry.folder)) continue;
    (void)replaceFile(kZipRecord, rutainstall + " :: " + entry.folder + " :: " + entry.name + "-" +
                                      std::to_string(entry.size) + "\n");
    return false;
  }
  return true;
}

std::vector<std::string> zipMarkers(const ZipListing& listing, const std::string& rutausb) {
  std::string carpeta = replaceText(rutausb, "//", "/");
  while (carpeta.starts_with("/")) carpeta.erase(0, 1);
  while (carpeta.ends_with("/")) carpeta.pop_back();
  if (!carpeta.empty()) carpeta = lower(carpeta) + "/";
  std::vector<std::string> marcas;
  for (const std::string& file : listing.files) {
    const std::string nombre = lower(file);
    if (nombre == carpeta + "force" || nombre == carpeta + "force.update") marcas.push_back(file);
  }
  return marcas;
}

std::string zipPatterns(const std::vector<std::string>& nombres) {
  std::string patrones;
  for (const std::string& nombre : nombres) {
    std::string patron;
    for (char c : nombre) {
      if (c == '\\' || c == '*' || c == '?' || c == '[') patron += '\\';
      patron += c;
    }
    patrones += " " + shellQuote(patron);
  }
  return patrones;
}

std::string usbImageVersion(const std::string& rutausb) {
  std::string path = rutausb + "/imageversion";
  if (!fileExists(path)) return "";
  std::string text = readFile(path).valueOr("");
  std::string version = strip(text.substr(0, text.find('\n')));
  if (version.size() > 50) version = version.substr(0, 47) + "...";
  return version;
}

}  // namespace plugin
