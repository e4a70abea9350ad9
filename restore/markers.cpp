#include "restore/markers.h"

#include <filesystem>

#include "helpers/files.h"
#include "helpers/strings.h"
#include "restore/archive.h"

namespace plugin {

namespace {

void move(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (pathExists(from)) std::filesystem::rename(from, to, ec);
}

}  // namespace

UsbImageFolder usbImageFolder(const std::string* usb, const std::string* path) {
  UsbImageFolder found{"NA", "/NA/NA/"};
  if (!usb || !path) return found;
  found.info = "USB:[" + *usb + "]" + "\nPATH:[" + *path + "]";
  const std::string joined = replaceText(*usb + *path, "//", "/");
  if (!joined.empty() && joined.rfind("/media/", 0) == 0 && !hasParentComponent(joined))
    found.folder = joined;
  return found;
}

std::string resetMarkers(const std::string& folder) {
  const auto marker = [&](const char* name) { return folder + "/" + name; };
  std::string entries;
  if (pathExists(marker("tolvaneforce")) && pathExists(marker("force"))) {
    move(marker("force"), marker("noforce"));
    std::error_code ec;
    std::filesystem::remove(marker("tolvaneforce"), ec);
    entries += "\n-> NOFORCE RESTORED";
  }
  if (pathExists(marker("force.update")) || pathExists(marker("force"))) {
    move(marker("force.update"), marker("noforce.update"));
    move(marker("force"), marker("noforce"));
    entries += "\n-> FORCE RENAMED TO NOFORCE";
  }
  return entries;
}

}  // namespace plugin
