#include "restore/markers.h"

#include <algorithm>
#include <filesystem>

#include "helpers/files.h"
#include "helpers/storage.h"
#include "helpers/strings.h"
#include "restore/archive.h"

namespace plugin {

namespace {

enum class Disarmed { Renamed, Removed, Stuck };

// Removes `path`; a failure is logged in `entries`.
bool removeLogged(const std::string& path, std::string& entries) {
  std::error_code ec;
  if (std::filesystem::remove(path, ec); !ec) return true;
  entries += "\n->ERROR [" + path + " cannot be removed: " + ec.message() + "]";
  return false;
}

// `from` takes the name `to`, or else is removed; each failure is logged in `entries`.
Disarmed disarm(const std::string& from, const std::string& to, std::string& entries) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (!ec) return Disarmed::Renamed;
  entries += "\n->ERROR [" + from + " cannot be moved to " + to + ": " + ec.message() + "]";
  if (!removeLogged(from, entries)) return Disarmed::Stuck;
  entries += "\n-> MARKER REMOVED[" + from + "]";
  return Disarmed::Removed;
}

}  // namespace

UsbImageFolder usbImageFolder(const std::string* usb, const std::string* path) {
  UsbImageFolder found{"NA", "/NA/NA/", ""};
  if (!usb || !path) return found;
  found.info = "USB:[" + *usb + "]" + "\nPATH:[" + *path + "]";
  const std::string joined = replaceText(*usb + *path, "//", "/");
  if (joined.empty()) return found;
  for (char c : joined) {
    if (isControlByte(c)) {
      found.refusal = "\n->ERROR [stick folder " + escapeControlBytes(joined) +
                      " holds a control byte: its markers are left as they are]";
      return found;
    }
  }
  if (joined.rfind("/media/", 0) != 0) return found;
  if (hasParentComponent(joined)) {
    found.refusal = "\n->ERROR [stick folder " + joined +
                    " has a \"..\" component: its markers are left as they are]";
    return found;
  }
  found.folder = joined;
  return found;
}

StickFolders findStick(const std::string* usb, const std::string* path) {
  StickFolders stick{usbImageFolder(usb, path), {}, "", ""};
  if (stick.logged.folder != "/NA/NA/" && pathExists(stick.logged.folder)) {
    stick.found.push_back(stick.logged.folder);
    return stick;
  }
  const bool namesStick = usb && path && !usb->empty() && !path->empty() && *path != "NO_USB";
  if (!namesStick) return stick;
  // A "PATH[" value that no folder may have is refused at every device alike: the logged
  // folder's refusal says why once.
  const bool refusedEverywhere =
      hasParentComponent(*path) || std::any_of(path->begin(), path->end(), isControlByte);
  for (const std::string& name : refusedEverywhere ? std::vector<std::string>{} : mediaFolders()) {
    const std::string device = "/media/" + name + "/";
    const UsbImageFolder there = usbImageFolder(&device, path);
    stick.refusals += there.refusal;
    if (there.folder != "/NA/NA/" && isFolder(there.folder)) stick.found.push_back(there.folder);
  }
  if (stick.found.empty())
    stick.missing = stick.logged.folder != "/NA/NA/"
                        ? stick.logged.folder
                        : escapeControlBytes(replaceText(*usb + *path, "//", "/"));
  return stick;
}

MarkerReset resetMarkers(const std::string& folder) {
  const auto marker = [&](const char* name) { return folder + "/" + name; };
  MarkerReset reset;
  if (pathExists(marker("tolvaneforce")) && isMarker(marker("force"))) {
    const Disarmed force = disarm(marker("force"), marker("noforce"), reset.entries);
    // The note goes only with the marker it stands for.
    if (force != Disarmed::Stuck) (void)removeLogged(marker("tolvaneforce"), reset.entries);
    if (force == Disarmed::Renamed) reset.entries += "\n-> NOFORCE RESTORED";
  }
  bool renamed = false;
  for (const auto& [from, to] :
       {std::pair{"force.update", "noforce.update"}, std::pair{"force", "noforce"}}) {
    if (isMarker(marker(from)))
      renamed |= disarm(marker(from), marker(to), reset.entries) == Disarmed::Renamed;
  }
  if (renamed) reset.entries += "\n-> FORCE RENAMED TO NOFORCE";
  reset.stuck = armingMarkers(folder);
  return reset;
}

std::string armingMarkers(const std::vector<std::string>& folders) {
  std::string left;
  for (const std::string& folder : folders) {
    const std::string armed = armingMarkers(folder);
    if (!armed.empty()) left += (left.empty() ? "" : "\n") + armed;
  }
  return left;
}

std::string armingMarkers(const std::string& folder) {
  std::string left;
  for (const char* name : {"force.update", "force"}) {
    const std::string marker = folder + "/" + name;
    if (isMarker(marker)) left += (left.empty() ? "" : "\n") + marker;
  }
  return left;
}

}  // namespace plugin
