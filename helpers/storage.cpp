#include "helpers/storage.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <iostream>

#include "frontend/Directories.h"
#include "helpers/files.h"
#include "state/state.h"

namespace plugin {

namespace {

constexpr const char* kFixedFolders[] = {"/media/hdd/", "/media/usb/", "/media/mmcblk0p1/",
                                         "/media/sda1/"};

// F holds an archive under either name in its "backup/" folder.
bool holdsArchive(const std::string& folder) {
  return fileExists(folder + "backup/" + backupfile) ||
         fileExists(folder + "backup/" + kFixedArchiveName);
}

void pointAt(const std::string& folder) {
  mediapath = folder;
  backuppath = mediapath + "backup/";
}

}  // namespace

std::vector<std::string> mediaFolders() {
  std::vector<std::string> names;
  DIR* dir = ::opendir("/media");
  if (dir == nullptr) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (isFolder("/media/" + name)) names.push_back(std::move(name));
  }
  ::closedir(dir);
  return names;
}

Escaneo escaneaParticiones(const std::vector<Partition>& particiones, bool hddExists) {
  Escaneo found;
  std::string first;
  for (const Partition& partition : particiones) {
    if (hddExists && partition.mountpoint == "/media/hdd/") found.net = false;
    if (partition.device != "None") {
      if (found.mont == 0) first = partition.mountpoint;
      ++found.mont;
    }
  }
  if (found.mont == 1) {
    found.mediapath = first;
  } else if (found.net && found.mont == 0) {
    found.mediapath = "net";
  } else if (found.mont == 0) {
    found.mediapath = "nothing";
  } else {
    found.mediapath = first;
    found.select = true;
  }
  return found;
}

void chkDevices() {
  Escaneo found =
      escaneaParticiones(harddiskmanager.getMountedPartitions(), pathExists("/media/hdd/"));
  net = found.net;
  mont = found.mont;
  mediapath = found.mediapath;
  if (found.select) selectdevice = true;
  std::cout << mediapath << std::endl;
  backuppath = mediapath + "backup/";
}

bool getRutaBk() {
  chkDevices();
  if (mediapath == "net" || mediapath == "nothing") {
    mediapath = "/NA/NA/";
    backuppath = mediapath + "NA/";
    return false;
  }
  return true;
}

bool getRutaRes() {
  getRutaBk();
  if (!fileExists(backuppath + backupfile)) {
    for (const char* folder : kFixedFolders) {
      if (holdsArchive(folder)) {
        pointAt(folder);
        break;
      }
    }
  }
  if (fileExists(backuppath + backupfile) || fileExists(backuppath + kFixedArchiveName))
    return true;
  // The folders directly under "/media", in listing order, up to the first with an archive.
  for (const std::string& name : mediaFolders()) {
    std::string folder = "/media/" + name + "/";
    if (holdsArchive(folder)) {
      pointAt(folder);
      return true;
    }
  }
  return false;
}

std::string eligeUSB(const std::vector<std::string>& carpetas, bool hddExists) {
  for (const std::string& name : carpetas) {
    if (name.find("usb") != std::string::npos) return "/media/" + name + "/";
  }
  return hddExists ? "/media/hdd/" : "";
}

std::string SearchUSBcanidate() {
  return eligeUSB(mediaFolders(), pathExists("/media/hdd/"));
}

int64_t Freespace(const std::string& dev) {
  if (!pathExists(dev)) return 0;
  struct statvfs info {};
  if (::statvfs(dev.c_str(), &info) != 0) return 0;
  return static_cast<int64_t>(static_cast<uint64_t>(info.f_bavail) *
                              static_cast<uint64_t>(info.f_frsize) / 1024);
}

bool isMarker(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace plugin
