/*
 * Reads the image's identity file afresh on each call, through one shared key=value lookup and
 * with nothing cached.
 */
#include "frontend/boxbranding.h"

#include <cerrno>
#include <fstream>

#include "frontend/Text.h"

namespace {

constexpr const char* kImageVersionFile = "/etc/image-version";

}  // namespace

Result<std::string> imageVersionValue(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  if (!in) return Error::fromErrno(file + ": cannot read", errno);
  // The first line with the key wins. The split is at the first '=', so "version = 1=2" yields
  // "1=2"; a key with nothing after it succeeds with an empty text.
  for (std::string line; std::getline(in, line);) {
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    if (trimmed(line.substr(0, equals)) == key) return trimmed(line.substr(equals + 1));
  }
  return Error{file + ": no " + key};
}

Result<std::string> getBoxType() {
  return imageVersionValue(kImageVersionFile, "box_type");
}
Result<std::string> getImageVersion() {
  return imageVersionValue(kImageVersionFile, "version");
}
Result<std::string> getImageBuild() {
  return imageVersionValue(kImageVersionFile, "build");
}
