#pragma once
// Where the backup goes and where the USB stick is.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/Harddisk.h"

namespace plugin {

// The archive name that any receiver restores from, besides its own per-box backupfile.
inline constexpr const char* kFixedArchiveName = "tolvanebackup.tar.gz";

// What a partition scan finds in the disk manager's list: net is false when "/media/hdd/" exists
// (hddExists) and is listed; mont counts the partitions with a block device; mediapath is the
// first of those, or "net" / "nothing" without one; select says that more than one was counted.
struct Escaneo {
  bool net = true;
  int mont = 0;
  std::string mediapath;
  bool select = false;
};
Escaneo escaneaParticiones(const std::vector<Partition>& particiones, bool hddExists);

// The partition scan of the disk manager's mounts: sets net, mont, mediapath ("net" or "nothing"
// without a partition that has a block device), backuppath, and selectdevice (only ever to true);
// prints mediapath on standard output.
void chkDevices();
bool getRutaBk();  // the scan; false (with "/NA/NA/" and "/NA/NA/NA/") when no backup device exists
// Looks for an archive (backupfile or "tolvanebackup.tar.gz" in "backup/"): on the scanned
// device, then "/media/hdd/", "/media/usb/", "/media/mmcblk0p1/", "/media/sda1/", then every folder
// directly under "/media/" in listing order; points mediapath and backuppath at the first hit.
bool getRutaRes();
std::string SearchUSBcanidate();  // first "/media/<name with usb>/", else "/media/hdd/" or ""
// Free KiB (for users, not root) of the file system holding dev, 64-bit; 0 when dev is missing or
// its file system cannot be asked.
int64_t Freespace(const std::string& dev);

// The stick among the folder names under "/media" (in listing order): the first name holding
// "usb", else "/media/hdd/" when that folder exists, else "".
std::string eligeUSB(const std::vector<std::string>& carpetas, bool hddExists);
// The folders directly under "/media", in the order the directory listing gives them.
std::vector<std::string> mediaFolders();

// A force marker on the stick counts only as a regular file, not a link or a folder, as the
// receiver's USB update reads them at the next boot.
bool isMarker(const std::string& path);

}  // namespace plugin
