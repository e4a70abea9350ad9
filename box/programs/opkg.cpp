// The receiver's package manager, the part of opkg's command line that the receiver's software
// uses: update, list-installed, install [--force-overwrite] NAME... Its feed is a folder of .ipk
// packages named in "/etc/opkg/*.conf" ("src/gz NAME file:///srv/feed"). Package names are data:
// no shell ever sees them. The feed's "faults" file ("update fail", "install NAME hang") makes a
// command fail as a broken download would, or hang until it is killed.

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "box/OpkgState.h"
#include "box/Process.h"

namespace {

namespace fs = std::filesystem;
using box::readText;

constexpr int kFailed = 255;  // opkg's status for a command with errors

struct Feed {
  std::string name;
  std::string url;     // "file:///srv/feed"
  std::string folder;  // "/srv/feed"
};

std::vector<Feed> configuredFeeds() {
  std::vector<Feed> feeds;
  std::error_code ec;
  if (!fs::is_directory("/etc/opkg", ec)) return feeds;
  // The set sorts the paths, since a folder is listed in no fixed order. Feed order matters:
  // knownPackages prefers the earlier feed.
  std::set<fs::path> confs;
  for (const auto& e : fs::directory_iterator("/etc/opkg", ec))
    if (e.path().extension() == ".conf") confs.insert(e.path());
  for (const fs::path& conf : confs) {
    std::stringstream in(readText(conf));
    std::string kind, name, url;
    std::string line;
    while (std::getline(in, line)) {
      std::stringstream words(line);
      // Skips blank lines and those with fewer than three words; words after the third are
      // ignored.
      if (!(words >> kind >> name >> url)) continue;
      if (kind != "src" && kind != "src/gz") continue;
      const std::string scheme = "file://";
      feeds.push_back(Feed{name, url, url.rfind(scheme, 0) == 0 ? url.substr(scheme.size()) : ""});
    }
  }
  return feeds;
}

// What the feed's faults file says of a command: "fail", "hang" or "".
std::string faultFor(const Feed& feed, const std::string& command, const std::string& package) {
  std::stringstream in(readText(feed.folder + "/faults"));
  std::string line;
  // The space added in the search below makes the name match whole: the key "install foo" does not
  // match "install foobar fail". The first matching line wins, and a missing faults file means no
  // fault.
  const std::string key = package.empty() ? command : command + " " + package;
  while (std::getline(in, line))
    if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
  return "";
}

// pause returns after a handled signal, hence the loop.
[[noreturn]] void hangUntilKilled() {
  for (;;) pause();
}

void collectedErrors(const std::vector<std::string>& errors) {
  std::fprintf(stderr, "Collected errors:\n");
  for (const std::string& e : errors) std::fprintf(stderr, " * %s\n", e.c_str());
}

// A feed that fails does not stop the others; its error is kept, and one failure is enough for
// status 1.
int update() {
  std::vector<std::string> errors;
  for (const Feed& feed : configuredFeeds()) {
    const std::string index = feed.url + "/Packages";
    std::printf("Downloading %s.\n", index.c_str());
    // Flushed before a possible hang, because output to a pipe is buffered and the reader would
    // otherwise not see this line.
    std::fflush(stdout);
    const std::string fault = faultFor(feed, "update", "");
    if (fault == "hang") hangUntilKilled();
    std::string text;
    // The folder is tested for empty first, or the path would become "/Packages" in the root.
    if (fault != "fail" && !feed.folder.empty() && fs::exists(feed.folder + "/Packages"))
      text = readText(feed.folder + "/Packages");
    else {
      errors.push_back("opkg_download: Failed to download " + index + ", wget returned 4.");
      continue;
    }
    // Saved under the feed's name, where knownPackages looks for it. A feed that failed above
    // keeps its list from an earlier update.
    auto written = box::writeFileAtomically("/var/lib/opkg/lists/" + feed.name, text);
    if (!written) {
      errors.push_back("opkg_update_cmd: " + written.error().message);
      continue;
    }
    std::printf("Updated source '%s'.\n", feed.name.c_str());
  }
  if (errors.empty()) return 0;
  collectedErrors(errors);
  return 1;
}

int listInstalled() {
  for (const box::PackageRecord& p : box::readInstalled("/"))
    std::printf("%s - %s\n", p.name.c_str(), p.version.c_str());
  return 0;
}

struct Candidate {
  box::PackageRecord record;
  Feed feed;
};

// The packages that the last "opkg update" listed, by name.
std::map<std::string, Candidate> knownPackages() {
  std::map<std::string, Candidate> known;
  // emplace keeps the first entry for a name, so when two feeds or two stanzas offer the same
  // package, the earlier one is used whatever the versions.
  for (const Feed& feed : configuredFeeds())
    for (const box::PackageRecord& r :
         box::parseStanzas(readText("/var/lib/opkg/lists/" + feed.name)))
      known.emplace(r.name, Candidate{r, feed});
  return known;
}

// The files of the package's data archive, as absolute paths ("./usr/x" -> "/usr/x"); folders
// are left out.
std::vector<std::string> dataFiles(const std::string& listing) {
  std::vector<std::string> files;
  std::stringstream in(listing);
  std::string line;
  while (std::getline(in, line)) {
    // Skipping empty lines here also makes the look at the first character below valid.
    if (line.empty() || line.back() == '/') continue;
    // Only the dot is cut, so "./usr/x" keeps its slash; "usr/x" gets one from the next line. The
    // paths then compare equal to those in the recorded file lists.
    if (line.rfind("./", 0) == 0) line = line.substr(1);
    if (line[0] != '/') line = "/" + line;
    files.push_back(line);
  }
  return files;
}

// Installs one package; returns the errors met (none on success).
std::vector<std::string> installOne(const std::string& name, bool forceOverwrite,
                                    const std::map<std::string, Candidate>& known) {
  auto found = known.find(name);
  if (found == known.end()) {
    std::printf("Unknown package '%s'.\n", name.c_str());
    return {"opkg_install_cmd: Cannot install package " + name + "."};
  }
  const Candidate& c = found->second;
  // Only the very same version ends here, as a success. Any other version, older or newer, goes on
  // to be installed.
  for (const box::PackageRecord& installed : box::readInstalled("/"))
    if (installed.name == name && installed.version == c.record.version) {
      std::printf("Package %s (%s) installed in root is up to date.\n", name.c_str(),
                  c.record.version.c_str());
      return {};
    }
  std::printf("Installing %s (%s) on root.\n", name.c_str(), c.record.version.c_str());
  const std::string url = c.feed.url + "/" + c.record.filename;
  std::printf("Downloading %s.\n", url.c_str());
  std::fflush(stdout);
  const std::string fault = faultFor(c.feed, "install", name);
  if (fault == "hang") hangUntilKilled();
  const std::string ipk = c.feed.folder + "/" + c.record.filename;
  // An index entry whose file name holds a slash is treated as a failed download, so the package
  // is taken only from directly inside the feed folder.
  if (fault == "fail" || c.record.filename.find('/') != std::string::npos || !fs::exists(ipk))
    return {
        "opkg_download: Failed to download " + url + ", wget returned 4.",
        "opkg_install_pkg: Failed to download " + name + ". Perhaps you need to run 'opkg update'?",
        "opkg_install_cmd: Cannot install package " + name + "."};

  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/opkg-XXXXXX";
  if (!mkdtemp(pattern))
    return {"opkg_install_pkg: cannot make a work folder: " + std::string(std::strerror(errno))};
  const std::string work = pattern;
  // Uses the form of remove_all that reports through `ec`, so trouble while removing does not hide
  // the install's own result.
  auto cleanup = [&] {
    std::error_code ec;
    fs::remove_all(work, ec);
  };
  // For failures once the work folder exists: it removes the folder and returns the reason
  // followed by the general error.
  auto broken = [&](const std::string& why) -> std::vector<std::string> {
    cleanup();
    return {"opkg_install_pkg: " + name + ": " + why,
            "opkg_install_cmd: Cannot install package " + name + "."};
  };
  // "ar x" unpacks into the current folder, so it is started in the work folder. `ipk` must
  // therefore be absolute, as a relative path would be looked up there.
  if (auto r = box::runChecked({"ar", "x", ipk, "data.tar.gz"}, work); !r)
    return broken("not a package: " + r.error().message);
  // The archive is listed before it is unpacked, so clashes are found while the root is still
  // unchanged.
  auto listing = box::captureOutput({"tar", "-tzf", work + "/data.tar.gz"});
  if (!listing) return broken("its data does not read: " + listing.error().message);
  const std::vector<std::string> files = dataFiles(*listing);

  // Maps each file to the package that owns it. The package's own files are left out, so an
  // upgrade may replace them without the force option.
  if (!forceOverwrite) {
    std::map<std::string, std::string> owners;
    for (const box::PackageRecord& other : box::readInstalled("/"))
      if (other.name != name)
        for (const std::string& f : box::readFileList("/", other.name)) owners[f] = other.name;
    // Collected in full, so one run names every clashing file and not just the first.
    std::vector<std::string> clashes;
    for (const std::string& f : files)
      if (auto owner = owners.find(f); owner != owners.end())
        clashes.push_back("check_data_file_clashes: Package " + name + " wants to install file " +
                          f + "\n\tBut that file is already provided by package  * " +
                          owner->second);
    if (!clashes.empty()) {
      cleanup();
      clashes.push_back("opkg_install_cmd: Cannot install package " + name + ".");
      return clashes;
    }
  }
  // Unpacks straight into the root. --keep-directory-symlink makes tar follow an existing link to
  // a folder instead of replacing it with a real folder, and --no-same-owner gives the files to
  // the user running it.
  if (auto r = box::runChecked({"tar", "-xzf", work + "/data.tar.gz", "--no-same-owner",
                                "--keep-directory-symlink", "-C", "/"});
      !r)
    return broken("unpacking failed: " + r.error().message);
  cleanup();
  std::printf("Configuring %s.\n", name.c_str());
  // Comes after unpacking, so a package whose unpacking failed is not recorded as installed. The
  // work folder is already gone, so this error does not go through `broken`.
  if (auto r = box::recordInstalled("/", c.record, files); !r)
    return {"opkg_install_pkg: " + name + ": " + r.error().message};
  return {};
}

// All arguments are read before the first install, so the force option applies to every name
// wherever it stands, and an unknown option stops the command before anything changes.
int install(const std::vector<std::string>& args) {
  bool forceOverwrite = false;
  std::vector<std::string> names;
  for (const std::string& a : args) {
    if (a == "--force-overwrite")
      forceOverwrite = true;
    else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "opkg: unrecognized option '%s'\n", a.c_str());
      return 1;
    } else
      names.push_back(a);
  }
  if (names.empty()) {
    std::fprintf(stderr, "opkg: the install command needs at least one package name\n");
    return 1;
  }
  // Read once, as installing does not change the feed lists. The installed records are read again
  // for each package, so the clash check sees those installed earlier in the same command.
  const auto known = knownPackages();
  std::vector<std::string> errors;
  for (const std::string& n : names) {
    // An error with one name does not stop the next, so some packages may be installed even though
    // the command fails.
    std::vector<std::string> more = installOne(n, forceOverwrite, known);
    errors.insert(errors.end(), more.begin(), more.end());
  }
  // stdout is buffered and stderr is not; without the flush, progress lines could appear after the
  // errors when both go to the same place.
  std::fflush(stdout);
  if (errors.empty()) return 0;
  collectedErrors(errors);
  return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Options may come before the command, as in "opkg --force-overwrite install x".
  std::string command;
  std::vector<std::string> rest;
  for (const std::string& a : args) {
    // The first word without a dash is the command. "--force-overwrite install x" gives "install"
    // with the rest "--force-overwrite" and "x".
    if (command.empty() && (a.empty() || a[0] != '-'))
      command = a;
    else
      rest.push_back(a);
  }
  // Takes no arguments, so "update x" ends in the usage text.
  if (command == "update" && rest.empty()) return update();
  if ((command == "list-installed" || command == "list_installed") && rest.empty())
    return listInstalled();
  if (command == "install") return install(rest);
  std::fprintf(stderr,
               "usage: opkg update | list-installed | install [--force-overwrite] NAME...\n");
  return 1;
}
