#pragma once
// Image zips on the USB stick.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plugin {

// One file of a zip as "unzip -l" lists it.
struct ZipEntry {
  int64_t size = 0;    // in bytes, > 0
  std::string name;    // the file name, without any folder
  std::string folder;  // its folder inside the zip, ending in "/" ("tolbox/tb4k/")
  bool operator==(const ZipEntry&) const = default;
};
struct ZipListing {
  std::optional<std::vector<ZipEntry>> entries;  // none when the zip does not exist
  std::optional<std::string> topFolder;          // folder of the first entry, ending in "/"
};

// The image zips "tolvane*.zip" in the folder `ruta` (ending in "/") whose names end "_usb.zip"
// in any case, newest first; an empty list when there is none; none when `ruta` is "". A name
// holding a line end cannot be told from the listing and is left out.
std::optional<std::vector<std::string>> getzips(const std::string& ruta);
// The files of the zip with a size above 0 that lie in a folder, in listing order.
ZipListing devzip(const std::string& ruta);
// The same from the text that "unzip -l" printed.
ZipListing parseZipListing(const std::string& listado);
// True when ruta + elemento.name exists with exactly the listed size.
bool ziparchivook(const ZipEntry& elemento, const std::string& ruta);
// True when every listed file of the zip lies at rutainstall + its folder + its name with its
// size (also for an empty listing). At the first that does not, "/tmp/graviks_errzip.log" is
// replaced by one line: rutainstall + " :: " + its folder + " :: " + name + "-" + size.
bool verificaDes(const std::string& archivo, const std::string& rutainstall);
// The first line of rutausb + "/imageversion" without surrounding white space, at most 50
// characters (47 and "..." when longer); "" when there is none.
std::string usbImageVersion(const std::string& rutausb);

}  // namespace plugin
