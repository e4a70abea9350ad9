#pragma once
// Which of the feed's extra plugins the receiver lacks: the package names of the feed's index
// (the package manager's lists) minus those that "opkg list-installed" reports.

#include <set>
#include <string>
#include <vector>

namespace tolvaneplug {

// Where the package manager keeps the feed indexes that "opkg update" fetched.
inline constexpr const char* kFeedListsFolder = "/var/lib/opkg/lists/";

// The "Package:" names of an index in the Packages format, in their order. A name that no package
// manager would take as one word (empty, with a blank, or starting with "-") is skipped.
std::vector<std::string> packageNames(const std::string& index);

// The names of "opkg list-installed" lines ("name - version").
std::set<std::string> installedNames(const std::vector<std::string>& listInstalledLines);

// The extra plugins ("enigma2-plugin-...") among `feed` that are not in `installed`, sorted, each
// once.
std::vector<std::string> missingPlugins(const std::vector<std::string>& feed,
                                        const std::set<std::string>& installed);

// The package names of every index file in `folder`; none when the folder is missing or empty.
std::vector<std::string> feedPackageNames(const std::string& folder);

}  // namespace tolvaneplug
