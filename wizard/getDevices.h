#pragma once
// The device chooser: lists the mounted partitions that have a block device and answers the
// chosen one's mount folder, or "Try device" when left without a choice. Green opens the front
// end's device manager screen to check the mounts.

#include <string>
#include <vector>

#include "frontend/Harddisk.h"
#include "frontend/Screen.h"

namespace plugin {

// A line of the chooser: what it shows ("Harddisk - /media/hdd/") and the folder it answers.
struct DeviceRow {
  std::string text;
  std::string mountpoint;
};
// The partitions with a block device, in the disk manager's order.
std::vector<DeviceRow> deviceRows(const std::vector<Partition>& partitions);

class getDevices : public Screen {
 public:
  static inline std::string skin;  // chosen by the module start-up
  explicit getDevices(Session& session);

  void getList();
  void ok();     // closes with the selected row's mount folder; nothing on an empty list
  void green();  // the device manager screen; its label goes blank when it cannot be had
  void back() {}
  void quit();  // closes with "Try device"

  std::vector<std::string> devicelist;

 private:
  std::vector<std::string> mountpoints_;  // the folder of each line of devicelist
};

}  // namespace plugin
