#pragma once
// A receiver described in a few lines: what `box make` builds and `box zip` packs. The format is
// in box/README.md; every key has one line there.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/Result.h"

namespace box {

struct PartitionSpec {
  enum class Kind { Block, None };
  std::string name;  // mounted at /media/<name>
  Kind kind = Kind::Block;
  uint64_t size = 0;      // bytes; 0 for no limit (a folder bound in)
  bool readOnly = false;  // mounted read-only: a write or a rename fails with EROFS, even for root
};

struct FileSpec {
  enum class Kind { Text, Copy, Folder };
  std::string path;  // the receiver path, absolute
  Kind kind = Kind::Text;
  std::string text;    // Text: the contents
  std::string source;  // Copy: the host file or folder, absolute
  bool executable = false;
};

struct PackageSpec {
  std::string name;
  std::string version;
  bool installed = false;
  std::vector<std::string> files;  // receiver paths of the package's files
};

struct FaultSpec {
  enum class Action { Fail, Hang };
  std::string command;  // "update" or "install"
  std::string package;  // for install
  Action action = Action::Fail;
};

struct NetworkSpec {
  enum class Kind { ReportsAfter, Never };  // "late" reports after 60 s
  Kind kind = Kind::ReportsAfter;
  int64_t ms = 500;
};

struct PiconSpec {
  std::string folder;
  int count = 0;
};

struct StickZipSpec {
  std::string partition;
  std::string profile;  // absolute path of the new image's profile
};

struct Profile {
  std::string source;  // the profile file, for messages
  std::string boxtype;
  std::string model;
  std::string version;
  std::string build;
  std::optional<std::string> usbfolder;  // the model's USB-update folder, when it has one
  bool hd = true;
  std::vector<PartitionSpec> partitions;
  std::vector<FileSpec> files;
  std::vector<std::string> settings;  // "key=value"
  std::vector<PiconSpec> picons;
  std::vector<PackageSpec> packages;
  std::vector<FaultSpec> faults;
  NetworkSpec network;
  bool ofgwrite = false;
  std::vector<std::string> leaveOut;  // receiver paths, absolute
  std::vector<StickZipSpec> stickZips;
  // Written by `box make` into a box's box.conf: the host folder (the stage's usr) that the box
  // sees below its own usr layer; empty once an image flashed at boot holds its whole usr.
  std::string stageLayer;

  std::string imageVersion() const { return version + "." + build; }  // "7.3.001"
  // "tolvane-7.3.001-tolbox4k_usb.zip"
  std::string zipName() const { return "tolvane-" + imageVersion() + "-" + boxtype + "_usb.zip"; }
  const PartitionSpec* partition(const std::string& name) const;
};

// Parses profile text; relative paths in it are taken from `folder`. Errors name the line:
// "demo.profile:4: unknown key 'boxtipe'".
Result<Profile> parseProfile(const std::string& text, const std::string& name,
                             const std::string& folder);
Result<Profile> loadProfile(const std::string& path);

// The USB-update folder of the demo models ("tolbox4k" -> "tolbox/tb4k"); none for others.
std::optional<std::string> defaultUsbFolder(const std::string& boxtype);

// A value as a profile word: as it is when it is a plain word, else in double quotes with \" and
// \\ inside, so that the profile reader gives it back unchanged.
std::string quoteWord(const std::string& value);

// "64M" -> 67108864; fails on anything but digits with an optional K, M or G.
Result<uint64_t> parseSize(const std::string& text);

// A receiver path is absolute and holds no "." or ".." part: it cannot leave the root it is
// written under.
bool isSafeReceiverPath(const std::string& path);

}  // namespace box
