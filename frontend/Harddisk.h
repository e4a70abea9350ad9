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
  // From /proc/mounts, in its order: every mount whose mount point lies under "/media/".
  std::vector<Partition> getMountedPartitions() const;
};
extern HarddiskManager harddiskmanager;
