#pragma once
// The backup archive that the restore works on: its name, its done and cancel names, the check
// of the new image against the versions that refuse a restore, and the checked unpack.

#include <string>

#include "frontend/Result.h"
#include "helpers/storage.h"

namespace plugin {

// "tolvanebackup.tar.gz" when that file lies in the backup folder, else the per-box name
// "tolvanebackup_" + box type + ".tar.gz".
std::string archiveName(bool fixedNameExists, const std::string& perBoxName);
// Every ".tar.gz" of the name becomes ".done.tar.gz" (after the unpack) or ".cancel.tar.gz" (after
// the user declined the restore), so that neither accepted name matches any more.
std::string doneName(const std::string& name);
std::string cancelName(const std::string& name);

// True when the running image `version` ("7.2.001") is one member of the comma list `excluded`
// and the compatibility marker is not in the backup folder.
bool isRefused(const std::string& version, const std::string& excluded, bool markerExists);

// True when a "/"-separated path has a ".." component ("../etc", "a/../b"; not "a..b").
bool hasParentComponent(const std::string& path);

// The listing of an archive (one member a line, as "tar -tzf" prints it) is safe to unpack over
// "/" when no member has a ".." path component. Fails with "unsafe member: <name>".
Result<void> checkListing(const std::string& listing);

// Unpacks `archive` into `destination` ("/" on the receiver) only after its whole listing has been
// read and checked: a missing, unreadable, truncated or corrupt archive, or one with a ".." member,
// fails before anything is written. A link to a folder in `destination` stays a link, and the
// archive's members under it land in the folder it names. `scratch` is a file for tar's listing and
// messages. The error message names the archive and the reason (tar's own last message when tar
// failed).
Result<void> unpackArchive(const std::string& archive, const std::string& destination,
                           const std::string& scratch);

}  // namespace plugin
