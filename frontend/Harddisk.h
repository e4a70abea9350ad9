#pragma once
// The disk manager: the partitions mounted under "/media/".

#include <string>
#include <vector>

struct Partition {
  std::string description;  // "Harddisk", "USB stick"...
  std::string mountpoint;   // with a trailing "/": "/media/hdd/"
  std::string device;       // "/dev/sda1"; the text "None" for a mount without a block device
};

class HarddiskManager {
 public:
  // From /proc/mounts (or the file named by E2_PROC_MOUNTS, for the front end's own tests), in
  // its order: every mount whose mount point lies under "/media/". An unreadable file gives none
  // and is logged.
  std::vector<Partition> getMountedPartitions() const;

  // The same from the text of a mounts file ("source mountpoint type options 0 0" lines, with
  // blanks in names written as "\040").
  static std::vector<Partition> partitionsFromMounts(const std::string& mounts);
  // "Harddisk" for "hdd", "USB stick" for a name holding "usb", "SD card" for "mmcblk...",
  // "Disk" for "sd..", the folder's own name otherwise.
  static std::string describe(const std::string& folderName);
};
extern HarddiskManager harddiskmanager;
