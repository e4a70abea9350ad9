#pragma once
// A receiver box on disk and the ways into it.
//
// A box folder holds:
//   box.conf         what running and booting need (box type, USB-update folder, partitions), in
//                    the profile format
//   root/            bound at "/": the image's etc, var, home..., "/srv/feed", mount points
//   usr/, work/      the upper and work layers of the overlay on the host's /usr
//   media/<name>/    a partition's contents (a folder; for a sized one media/<name>.img, an
//                    ext2 image loop-mounted at each run)
//   mnt/<name>/      where a run mounts sized and device-less partitions before binding them
// Everything a box does to its partitions is kept in media/, so a reboot (a new run) sees the
// same stick.

#include <optional>
#include <string>
#include <vector>

#include "box/Image.h"
#include "box/Profile.h"
#include "frontend/Result.h"

namespace box {

// Where a box keeps its image layers (root, usr, work): in its folder, or on a tmpfs mounted in
// the calling process's own mount namespace (for a throwaway box: it vanishes with the namespace,
// nothing to delete). The partitions are always kept in the box folder.
enum class Storage { Disk, Tmpfs };

// Makes a box in `dir` from the profile. `dir` must not exist, or be a box (it is replaced).
Result<void> makeBox(const Profile& profile, const BuildTree& tree, const std::string& dir,
                     Storage storage = Storage::Disk);

// Writes the image zip of the profile's image to `zip` (a file path).
Result<void> makeZip(const Profile& profile, const BuildTree& tree, const std::string& zip);

enum class Terminal { Shared, Detached };

// Runs `command` in the box as root with cwd "/" and waits for it; returns its status (128+N for
// signal N). Terminal::Detached puts it into a session of its own, away from the caller's
// terminal; a front end that reads the keyboard shares it.
Result<int> runInBox(const std::string& dir, const std::vector<std::string>& command,
                     const BuildTree& tree, Terminal terminal = Terminal::Detached);

// Makes a box from the profile in a fresh folder under the build folder, runs `command` in it,
// removes it and returns the command's status. Its image layers live on a tmpfs of a mount
// namespace of its own (Storage::Tmpfs). With `keep` it is made on disk and left there, and its
// folder printed to stderr.
Result<int> runInFreshBox(const Profile& profile, const BuildTree& tree,
                          const std::vector<std::string>& command, bool keep);

// The receiver's USB update at boot: when the model's USB-update folder on one of the box's
// partitions holds "rootfs.tar.gz" and "force" (or "force.update"), that image replaces the
// image part of the box.
// Returns "flashed 7.3.001 from /media/usb/tolbox/tb4k", or nothing when there was nothing to
// flash.
Result<std::optional<std::string>> applyUsbUpdate(const std::string& dir);

// Boots the box: runs /usr/bin/enigma2 with `args`; while it ends with a reboot status, applies
// the USB update and boots again, at most `maxBoots` times. Prints one line per boot to `log`.
// "{boot}" in an argument stands for the number of the boot ("--scenario road-{boot}.scn").
// Returns the front end's last status.
Result<int> bootBox(const std::string& dir, const std::vector<std::string>& args, int maxBoots,
                    const BuildTree& tree, FILE* log);

}  // namespace box
