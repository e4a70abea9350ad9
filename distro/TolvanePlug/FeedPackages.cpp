#include "distro/TolvanePlug/FeedPackages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend/Text.h"

namespace tolvaneplug {

namespace {

bool isPackageName(const std::string& name) {
  return !name.empty() && name[0] != '-' && name.find_first_of(" \t") == std::string::npos;
}

}  // namespace

std::vector<std::string> packageNames(const std::string& index) {
  std::vector<std::string> names;
  std::istringstream lines(index);
  std::string line;
  const std::string field = "Package:";
  while (std::getline(lines, line)) {
    if (line.compare(0, field.size(), field) != 0) continue;
    std::string name = trimmed(line.substr(field.size()));
    if (isPackageName(name)) names.push_back(name);
  }
  return names;
}

std::set<std::string> installedNames(const std::vector<std::string>& listInstalledLines) {
  std::set<std::string> names;
  for (const std::string& line : listInstalledLines) {
    std::string name = trimmed(line.substr(0, line.find(" - ")));
    if (isPackageName(name)) names.insert(name);
  }
  return names;
}

std::vector<std::string> missingPlugins(const std::vector<std::string>& feed,
                                        const std::set<std::string>& installed) {
  std::set<std::string> missing;
  for (const std::string& name : feed) {
    if (name.rfind("enigma2-plugin-", 0) == 0 && !installed.count(name)) missing.insert(name);
  }
  return {missing.begin(), missing.end()};
}

std::vector<std::string> feedPackageNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    std::ifstream file(entry.path());
    std::stringstream index;
    index << file.rdbuf();
    std::vector<std::string> more = packageNames(index.str());
    names.insert(names.end(), more.begin(), more.end());
  }
  return names;
}

}  // namespace tolvaneplug
