#include "restore/archive.h"

#include <filesystem>
#include <sstream>

#include "helpers/files.h"
#include "helpers/runners.h"
#include "helpers/strings.h"

namespace plugin {

namespace {

// The last line tar wrote to `file`, for the error text; "" when none.
std::string lastLine(const std::string& file) {
  auto text = readFile(file);
  if (!text) return "";
  std::string last;
  std::istringstream lines(text.value());
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) last = line;
  return last;
}

}  // namespace

bool hasParentComponent(const std::string& path) {
  std::istringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part == "..") return true;
  return false;
}

std::string archiveName(bool fixedNameExists, const std::string& perBoxName) {
  return fixedNameExists ? kFixedArchiveName : perBoxName;
}

std::string doneName(const std::string& name) {
  return replaceText(name, ".tar.gz", ".done.tar.gz");
}

std::string cancelName(const std::string& name) {
  return replaceText(name, ".tar.gz", ".cancel.tar.gz");
}

bool isRefused(const std::string& version, const std::string& excluded, bool markerExists) {
  if (markerExists) return false;
  return ("," + excluded + ",").find("," + version + ",") != std::string::npos;
}

Result<void> checkListing(const std::string& listing) {
  std::istringstream lines(listing);
  for (std::string member; std::getline(lines, member);)
    if (hasParentComponent(member)) return Error{"unsafe member: " + member};
  return {};
}

Result<void> unpackArchive(const std::string& archive, const std::string& destination,
                           const std::string& scratch) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(archive, ec)) return Error{archive + ": file not found"};
  const std::string messages = scratch + ".err";
  const auto failed = [&](const std::string& what) {
    std::string reason = lastLine(messages);
    std::filesystem::remove(messages, ec);
    return Error{archive + ": " + what + (reason.empty() ? "" : " (" + reason + ")")};
  };

  if (!cargaosinfo2("tar -tzf " + shellQuote(archive) + " >" + shellQuote(scratch) + " 2>" +
                    shellQuote(messages)))
    return failed("cannot be read");
  auto listing = readFile(scratch);
  std::filesystem::remove(scratch, ec);
  if (!listing) return failed("listing cannot be read");
  if (auto safe = checkListing(listing.value()); !safe) {
    std::filesystem::remove(messages, ec);
    return Error{archive + ": " + safe.error().message};
  }

  // A link of the new image to a folder stays, and the archive's files of that folder are written
  // through it: the image may keep the softcam's folder elsewhere, with files of its own there.
  if (!cargaosinfo2("tar -xzf " + shellQuote(archive) + " --keep-directory-symlink -C " +
                    shellQuote(destination) + " 2>" + shellQuote(messages)))
    return failed("unpack failed");
  std::filesystem::remove(messages, ec);
  return {};
}

}  // namespace plugin
