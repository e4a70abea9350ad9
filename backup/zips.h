#pragma once
// Image zips on the USB stick.

#include <cstdint>
#include <functional>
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
  std::vector<std::string> files;  // every listed file's path inside the zip, empty ones too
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
// replaced by one line: rutainstall + " :: " + its folder + " :: " + name + "-" + size. With
// `comprobar`, only the files whose path inside the zip it accepts are checked.
bool verificaDes(const std::string& archivo, const std::string& rutainstall,
                 const std::function<bool(const std::string&)>& comprobar = {});
// The files of `listing` that arm the stick as soon as they are unzipped: the markers "force" and
// "force.update" of the image folder `rutausb` ("tolbox/tb4k/force"), in any letter case (a
// stick's FAT file system does not tell them apart), as the zip names them.
std::vector<std::string> zipMarkers(const ZipListing& listing, const std::string& rutausb);
// The names as unzip arguments that match exactly those entries and no other: each with unzip's
// wildcards escaped and quoted for the shell, each after a blank ("" for none).
std::string zipPatterns(const std::vector<std::string>& nombres);
// The first line of rutausb + "/imageversion" without surrounding white space, at most 50
// characters (47 and "..." when longer); "" when there is none.
std::string usbImageVersion(const std::string& rutausb);

}  // namespace plugin
