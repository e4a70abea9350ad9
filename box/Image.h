#pragma once
// The image part of a receiver root, built from a profile: what `box make` puts into a new box
// and what `box zip` packs as the rootfs of an image zip.

#include <string>

#include "box/Profile.h"
#include "frontend/Result.h"

namespace box {

// Where the build keeps what goes into an image: the front end's stage (the image as it lands on
// a receiver) and the box's own programs (opkg, reboot, the network restart).
struct BuildTree {
  std::string stage;     // <build>/stage
  std::string stageBox;  // <build>/stage-box
  std::string build;     // <build>
  std::string source;    // the source tree
  static BuildTree ofThisBuild();
};

// How the stage's usr reaches an image: copied into it (an image zip, which must be whole), or
// left where it is as a read-only layer under the box's own usr (a box: nothing to copy, nothing
// to delete; a left-out file is a whiteout in the box's layer).
enum class StageUsr { Copy, Layer };

// Fills `root` (an empty folder) with the image: the stage minus the profile's leave-outs, the
// box's programs, the identity files, the settings, the profile's files outside "/media/", the
// picons, the installed packages. "/media/<partition>" paths are skipped; see writeFileSpec.
Result<void> buildImage(const Profile& profile, const BuildTree& tree, const std::string& root,
                        StageUsr stageUsr = StageUsr::Copy);

// Writes one profile file entry under `root`, at its path minus `strip` (so that
// "/media/usb/x" lands in a partition's own folder).
Result<void> writeFileSpec(const FileSpec& file, const std::string& root,
                           const std::string& strip = "");

// Writes the picons of one profile line under `root`, at their folder minus `strip`.
Result<void> writePicons(const PiconSpec& picons, const std::string& root,
                         const std::string& strip = "");

// The files of a package without an explicit list: enigma2-plugin-<kind>-<name> gets
// "/usr/lib/enigma2/python/Plugins/<Kind>/<name>/plugin.py"; anything else
// "/usr/share/<name>/<name>.txt".
std::vector<std::string> packageFiles(const PackageSpec& package);
// The contents of each file of a package of the demo feed.
std::string packageFileText(const PackageSpec& package, const std::string& file);

// The feed folder: one .ipk per package of the profile (installed or not), the "Packages" index,
// and the "faults" file read by the box's opkg.
Result<void> buildFeed(const Profile& profile, const std::string& feed);

}  // namespace box
