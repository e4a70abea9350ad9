#pragma once
// The end of the restore finds the image folder on the stick again through the restore log and
// puts its force markers back into their "no" forms, so that the receiver does not flash the
// image a second time at the next boot.

#include <string>

namespace plugin {

struct UsbImageFolder {
  std::string info;    // "USB:[...]\nPATH:[...]", or "NA" without a log
  std::string folder;  // the folder, or "/NA/NA/" when none can be used
};

// From the values of the log's first "USB[" and "PATH[" entries (none: no log). The folder is the
// two joined, every "//" made "/", and it is used only when it lies under "/media/" and has no ".."
// component: the log lies on removable media and the folder's markers are moved and removed.
UsbImageFolder usbImageFolder(const std::string* usb, const std::string* path);

// Resets the markers in `folder`: with "tolvaneforce" and "force" both there, "force" becomes
// "noforce" and "tolvaneforce" goes; then, when "force.update" or "force" is there, each becomes
// its "no" form. Returns the log entries for what was done ("\n-> NOFORCE RESTORED",
// "\n-> FORCE RENAMED TO NOFORCE"); "" when nothing was.
std::string resetMarkers(const std::string& folder);

}  // namespace plugin
