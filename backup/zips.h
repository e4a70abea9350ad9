#pragma once
// Image zips on the USB stick.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plugin {

using ZipEntry = std::pair<int64_t, std::string>;  // size in bytes (> 0), file name
struct ZipListing {
  std::optional<std::vector<ZipEntry>> entries;  // none when the zip does not exist
  std::optional<std::string> topFolder;          // folder of the first entry, ending in "/"
};

std::optional<std::vector<std::string>> getzips(const std::string& ruta);  // newest first
ZipListing devzip(const std::string& ruta);
bool ziparchivook(const ZipEntry& elemento, const std::string& ruta);
bool verificaDes(const std::string& archivo, const std::string& rutainstall);
std::string usbImageVersion(const std::string& rutausb);  // at most 50 characters

}  // namespace plugin
