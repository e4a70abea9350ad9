#include "frontend/Harddisk.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "frontend/Log.h"

HarddiskManager harddiskmanager;

namespace {

// Undoes the kernel's octal escapes in a mounts field: "My\040Stick" -> "My Stick".
std::string unescape(const std::string& field) {
  std::string text;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
        field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
      text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                (field[i + 3] - '0'));
      i += 3;
    } else {
      text += field[i];
    }
  }
  return text;
}

}  // namespace

std::string HarddiskManager::describe(const std::string& folderName) {
  if (folderName == "hdd") return "Harddisk";
  if (folderName.find("usb") != std::string::npos) return "USB stick";
  if (folderName.compare(0, 6, "mmcblk") == 0) return "SD card";
  if (folderName.size() > 2 && folderName.compare(0, 2, "sd") == 0) return "Disk";
  return folderName;
}

std::vector<Partition> HarddiskManager::partitionsFromMounts(const std::string& mounts) {
  const std::string media = "/media/";
  std::vector<Partition> partitions;
  std::istringstream lines(mounts);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string source, target;
    if (!(fields >> source >> target)) continue;
    source = unescape(source);
    target = unescape(target);
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    if (target.compare(0, media.size(), media) != 0 || target.size() == media.size()) continue;
    std::string folder = target.substr(target.rfind('/') + 1);
    partitions.push_back(Partition{describe(folder), target + "/",
                                   source.compare(0, 5, "/dev/") == 0 ? source : "None"});
  }
  return partitions;
}

std::vector<Partition> HarddiskManager::getMountedPartitions() const {
  const char* moved = std::getenv("E2_PROC_MOUNTS");
  std::string file = moved && *moved ? moved : "/proc/mounts";
  std::ifstream in(file);
  if (!in) {
    frontendLog("harddisk: cannot read " + file);
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return partitionsFromMounts(text.str());
}
