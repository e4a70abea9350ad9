#pragma once
// The end of the restore finds the image folder on the stick again through the restore log and
// puts its force markers back into their "no" forms, so that the receiver does not flash the
// image a second time at the next boot.

#include <string>
#include <vector>

namespace plugin {

struct UsbImageFolder {
  std::string info;     // "USB:[...]\nPATH:[...]", or "NA" without a log
  std::string folder;   // the folder, or "/NA/NA/" when none can be used
  std::string refusal;  // the log entry that says why the log's folder is not used; "" otherwise
};

// From the values of the log's first "USB[" and "PATH[" entries (none: no log). The folder is the
// two joined, every "//" made "/", and it is used only when it lies under "/media/", has no ".."
// component and holds no control byte (a NUL would end the path early for every system call):
// the log lies on removable media and the folder's markers are moved and removed.
UsbImageFolder usbImageFolder(const std::string* usb, const std::string* path);

// Where the stick's image folder is at this start. The receiver's USB update reads the stick
// wherever it is mounted, and a new image may mount it elsewhere than the old one did.
struct StickFolders {
  UsbImageFolder logged;  // the folder the log names
  // The image folders found: the logged one when it is there, else the same image folder (the
  // log's "PATH[" value) directly under each folder of "/media/", in listing order. Each passes
  // the checks of the logged one.
  std::vector<std::string> found;
  std::string refusals;  // the log entries of the folders under "/media/" that were refused
  // The folder the log names (escaped for the log) when it names a stick's image folder and none
  // is found: the stick may be put back and flash. "" otherwise, also when the log names no stick
  // ("PATH[NO_USB]", an empty entry, no log).
  std::string missing;
};
StickFolders findStick(const std::string* usb, const std::string* path);

struct MarkerReset {
  std::string entries;  // the log entries of what was done and of what failed, in order
  std::string stuck;  // the markers left, one a line (no line end after the last); "" when none is
  // A "force" or "force.update" is left: the stick would flash again.
  bool armed() const { return !stuck.empty(); }
};

// Resets the markers in `folder`. Only regular files count as markers, as the receiver's USB
// update reads them. With "tolvaneforce" and "force" both there, "force" becomes "noforce" and
// then "tolvaneforce" goes; then "force.update" and "force" each become their "no" form. A marker
// that cannot take its "no" name (a folder stands there) is removed instead: the stick must not
// flash over the restored files. Entries: "\n-> NOFORCE RESTORED", "\n-> FORCE RENAMED TO
// NOFORCE" only for renames that happened; "\n->ERROR [...]" for each move or removal that
// failed, "\n-> MARKER REMOVED[<path>]" for a marker removed in place of its rename.
MarkerReset resetMarkers(const std::string& folder);

// The markers in `folder` that would flash the image at the next boot ("force.update", "force"),
// one a line without a line end after the last; "" when none is there, also when the folder is
// gone (the stick was taken out).
std::string armingMarkers(const std::string& folder);
// The same over every folder of `folders`, in their order.
std::string armingMarkers(const std::vector<std::string>& folders);

}  // namespace plugin
