/*
 * Reads and rewrites the package records kept under a given root. One stanza parser serves the
 * installed status and feed indexes alike, because it picks out three keys and passes over other
 * lines. Recording an install writes the package's file list first and the status second, both
 * through the same write-then-rename helper. Nothing is kept between calls, so each one reads its
 * files anew.
 */
#include "box/OpkgState.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace box {

namespace fs = std::filesystem;

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

std::string statusPath(const std::string& root) {
  return root + "/var/lib/opkg/status";
}
std::string listPath(const std::string& root, const std::string& name) {
  return root + "/var/lib/opkg/info/" + name + ".list";
}

}  // namespace

std::vector<PackageRecord> parseStanzas(const std::string& text) {
  std::vector<PackageRecord> records;
  PackageRecord current;
  // A stanza without a name is dropped, so several blank lines in a row add no records. The reset
  // keeps one stanza's version from leaking into the next.
  auto flush = [&] {
    if (!current.name.empty()) records.push_back(current);
    current = PackageRecord{};
  };
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      flush();
      continue;
    }
    auto value = [&](const char* key) -> const char* {
      // Compares only the start of the line: "Version: 1.2" with the key "Version: " gives a
      // pointer to "1.2". It points into `line`, so it must be copied before the next getline.
      size_t n = std::char_traits<char>::length(key);
      return line.compare(0, n, key) == 0 ? line.c_str() + n : nullptr;
    };
    if (const char* v = value("Package: "))
      current.name = v;
    else if (const char* v2 = value("Version: "))
      current.version = v2;
    else if (const char* v3 = value("Filename: "))
      current.filename = v3;
  }
  // The last stanza may end with the text instead of a blank line.
  flush();
  return records;
}

std::vector<PackageRecord> readInstalled(const std::string& root) {
  return parseStanzas(readText(statusPath(root)));
}

std::vector<std::string> readFileList(const std::string& root, const std::string& name) {
  std::vector<std::string> files;
  std::stringstream in(readText(listPath(root, name)));
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) files.push_back(line);
  return files;
}

Result<void> writeFileAtomically(const std::string& path, const std::string& text, unsigned mode) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (ec) return Error{fs::path(path).parent_path().string() + ": " + ec.message()};
  const std::string temporary = path + ".new";
  FILE* out = std::fopen(temporary.c_str(), "w");
  if (!out) return Error::fromErrno(temporary, errno);
  bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // fflush stands first so that it runs even after a short fwrite; buffered text may meet a full
  // disk only here.
  written = std::fflush(out) == 0 && written;
  int closeError = std::fclose(out) == 0 ? 0 : errno;
  if (!written || closeError) {
    std::remove(temporary.c_str());
    return Error{temporary + ": write failed"};
  }
  chmod(temporary.c_str(), mode);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    // Saved first, because remove may overwrite errno.
    int err = errno;
    std::remove(temporary.c_str());
    return Error::fromErrno(path, err);
  }
  return {};
}

Result<void> recordInstalled(const std::string& root, const PackageRecord& package,
                             const std::vector<std::string>& files) {
  std::string list;
  for (const std::string& f : files) list += f + "\n";
  // If this write fails, the status file has not been touched yet.
  if (auto r = writeFileAtomically(listPath(root, package.name), list); !r) return r;

  std::string status;
  for (const PackageRecord& p : readInstalled(root)) {
    // The old stanza is skipped and the new one added at the end, so an upgrade leaves one stanza
    // per name and moves the package last.
    if (p.name == package.name) continue;
    status += "Package: " + p.name + "\nVersion: " + p.version +
              "\nStatus: install ok installed\nArchitecture: all\n\n";
  }
  status += "Package: " + package.name + "\nVersion: " + package.version +
            "\nStatus: install ok installed\nArchitecture: all\n\n";
  return writeFileAtomically(statusPath(root), status);
}

}  // namespace box
