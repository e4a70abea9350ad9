#pragma once
// Which packages of the previous image the restore offers to install again, and the progress of
// their installation.

#include <string>
#include <vector>

namespace plugin {

// The USB tuner driver packages that are never offered.
const std::vector<std::string>& drivers();

// A name the package manager may get: a letter or digit, then letters, digits, ".", "+", "-", "_".
// The list comes from an archive on removable media, so nothing else reaches the package manager.
bool isPackageName(const std::string& name);

struct OfferedPackage {
  std::string shown;  // the name without "enigma2-plugin-"
  std::string name;
  int index = 0;  // 0, 1, 2... over the offered ones
};

struct PackageOffer {
  std::vector<OfferedPackage> offered;
  std::vector<std::string> refused;  // lines that are no package name, to be logged
};

// The offer from the package list "/etc/plugins" (one name a line; the text after the last "\n"
// is not a line) and the output of "opkg list-installed" ("name - version" lines; "" when every
// package is to be offered). A name counts as installed when the name and a blank occur anywhere
// in that output. Empty lines are dropped.
PackageOffer packageOffer(const std::string& packageList, const std::string& installed);

// The bar's value when package `index` (from 0) of `count` starts: counted from one, truncated.
int installPercent(int index, int count);

}  // namespace plugin
