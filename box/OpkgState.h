#pragma once
// The package manager's records, shared by the box's opkg and by `box make` (which installs a
// profile's packages the way opkg would): "/var/lib/opkg/status" with one stanza per installed
// package, "/var/lib/opkg/info/<name>.list" with its files, and the feed's "Packages" index.

#include <string>
#include <vector>

#include "frontend/Result.h"

namespace box {

struct PackageRecord {
  std::string name;
  std::string version;
  std::string filename;  // in an index: the .ipk file in the feed folder
};

// Stanzas "Package: / Version: / Filename:" separated by blank lines, in their order.
std::vector<PackageRecord> parseStanzas(const std::string& text);

// The installed packages under `root` ("/" on the receiver); none when there is no status file.
std::vector<PackageRecord> readInstalled(const std::string& root);
// The files a package installed, from its list; empty when it has none.
std::vector<std::string> readFileList(const std::string& root, const std::string& name);

// Records `name` as installed with its files: the status file is rewritten through a temporary
// name and a rename, so a failure never leaves it half-written.
Result<void> recordInstalled(const std::string& root, const PackageRecord& package,
                             const std::vector<std::string>& files);

// The whole file; "" when it cannot be read (a package not yet recorded has no files).
std::string readText(const std::string& path);

// Writes `text` to `path` through "<path>.new" and a rename; creates the parent folders.
Result<void> writeFileAtomically(const std::string& path, const std::string& text,
                                 unsigned mode = 0644);

}  // namespace box
