/*
 * Turns a profile and the build's stage folders into a root folder tree, and separately into a
 * small package feed. buildImage works in layers, each written over the last: the stage, the box's
 * own programs, the removals, the fixed system files, the settings, the profile's files, the
 * picons and the packages. A later step wins on the same path, so the order of calls is part of
 * the result. Errors travel back as Result values, and the first one ends the work, leaving what
 * was written so far in place. Image and feed take package paths and contents from the same two
 * functions, so an installed package matches its feed copy.
 */
#include "box/Image.h"

#include <sys/stat.h>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "box/OpkgState.h"
#include "box/Process.h"

#ifndef E2_BUILD_DIR
#error "E2_BUILD_DIR must name the build folder"
#endif

namespace box {

namespace fs = std::filesystem;

namespace {

// Callers such as buildFeed pass paths in folders they have not made, so they count on
// writeFileAtomically to create the parents.
Result<void> writeText(const std::string& path, const std::string& text, unsigned mode = 0644) {
  return writeFileAtomically(path, text, mode);
}

// Merges into `to` if it exists: files of the same name are replaced and others stay, which is
// what lets buildImage lay one tree over another. `from` must be a folder, as cp fails on
// "file/.".
Result<void> copyTree(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) return Error{to + ": " + ec.message()};
  // cp -a keeps modes and symlinks; the trailing "/." copies the folder's contents.
  return runChecked({"cp", "-a", "--", from + "/.", to});
}

// Files a host program needs to run inside a receiver root (the loader's cache, the users).
Result<void> writeBaseFiles(const Profile& profile, const std::string& root) {
  // Making etc/enigma2 here also makes etc, which the two cp calls below need as their target
  // folder. Folders that the stage already brought are no error.
  for (const char* d : {"home/root", "var/lib/opkg/info", "var/lib/opkg/lists", "media", "srv",
                        "tmp", "proc", "dev", "usr", "etc/enigma2", "etc/init.d"}) {
    std::error_code ec;
    fs::create_directories(root + "/" + d, ec);
    if (ec) return Error{root + "/" + d + ": " + ec.message()};
  }
  // The link targets are relative ("usr/bin"), so they resolve inside the root both from the host
  // and once it is bound at "/". Creating a link fails when the name is taken, so neither stage
  // may bring a top-level bin, sbin, lib or lib64.
  for (const char* link : {"bin", "sbin", "lib", "lib64"}) {
    std::error_code ec;
    fs::create_directory_symlink(std::string("usr/") + link, root + "/" + link, ec);
    if (ec) return Error{root + "/" + link + ": " + ec.message()};
  }
  // The host's programs in /usr need the loader's cache, and those chosen through alternatives
  // (awk, editor...) their links.
  if (fs::exists("/etc/ld.so.cache"))
    if (auto r = runChecked({"cp", "-a", "--", "/etc/ld.so.cache", root + "/etc/"}); !r) return r;
  if (fs::is_directory("/etc/alternatives"))
    if (auto r = runChecked({"cp", "-a", "--", "/etc/alternatives", root + "/etc/"}); !r) return r;
  // These replace files of the same path from the stages; a profile's own file entry can still
  // replace them, because buildImage writes those later.
  struct {
    const char* path;
    std::string text;
  } files[] = {
      {"etc/passwd", "root:x:0:0:root:/home/root:/bin/sh\n"},
      {"etc/group", "root:x:0:\n"},
      {"etc/hostname", profile.boxtype + "\n"},
      {"etc/hosts", "127.0.0.1\tlocalhost\n127.0.1.1\t" + profile.boxtype + "\n"},
      {"etc/nsswitch.conf", "passwd: files\ngroup: files\nhosts: files\n"},
      {"etc/image-version", "box_type=" + profile.boxtype + "\nversion=" + profile.version +
                                "\nbuild=" + profile.build + "\n"},
      {"etc/box/screen", profile.hd ? "1920x1080\n" : "1280x720\n"},
      {"etc/opkg/opkg.conf", "src/gz tolvane file:///srv/feed\ndest root /\n"},
  };
  for (const auto& f : files)
    if (auto r = writeText(root + "/" + f.path, f.text); !r) return r;
  // Without a model nothing is written, so a file the stages brought at this path stays.
  if (!profile.model.empty())
    if (auto r = writeText(root + "/usr/bin/Tolvane.info", profile.model + "\n"); !r) return r;
  std::string network;
  // A ReportsAfter of 1500 ms gives the line "reports-after 1500".
  switch (profile.network.kind) {
    case NetworkSpec::Kind::ReportsAfter:
      network = "reports-after " + std::to_string(profile.network.ms);
      break;
    case NetworkSpec::Kind::Never:
      network = "never";
      break;
  }
  if (auto r = writeText(root + "/etc/network/restart-behaviour", network + "\n"); !r) return r;
  if (profile.ofgwrite) {
    const std::string script =
        "#!/bin/sh\necho \"ofgwrite: flashing is not possible in a receiver box\" >&2\nexit 1\n";
    if (auto r = writeText(root + "/usr/bin/ofgwrite", script, 0755); !r) return r;
  }
  return {};
}

Result<void> writeSettings(const Profile& profile, const std::string& root) {
  // With no settings in the profile, a settings file from the stages is kept; with at least one,
  // the whole file is replaced, not merged.
  if (profile.settings.empty()) return {};
  std::string text;
  for (const std::string& s : profile.settings) text += s + "\n";
  return writeText(root + "/etc/enigma2/settings", text);
}

Result<void> installPackages(const Profile& profile, const std::string& root) {
  for (const PackageSpec& p : profile.packages) {
    // Packages that are not installed are left to buildFeed, which offers them all.
    if (!p.installed) continue;
    std::vector<std::string> files = packageFiles(p);
    for (const std::string& f : files)
      if (auto r = writeText(root + f, packageFileText(p, f)); !r) return r;
    // Recorded only after its files are written, so a failed write leaves no record of the
    // package.
    if (auto r = recordInstalled(root, PackageRecord{p.name, p.version, ""}, files); !r) return r;
  }
  return {};
}

// Maps the kind in a package name to its plugin folder: "extensions" becomes "Extensions", while
// "systemplugins" needs its inner capital too. The cast matters because toupper is undefined for
// negative char values.
std::string capitalised(std::string s) {
  if (s == "systemplugins") return "SystemPlugins";
  if (!s.empty()) s[0] = static_cast<char>(toupper(static_cast<unsigned char>(s[0])));
  return s;
}

}  // namespace

BuildTree BuildTree::ofThisBuild() {
  const std::string build = E2_BUILD_DIR;
  return BuildTree{build + "/stage", build + "/stage-box", build, E2_SOURCE_DIR};
}

// An explicit list wins. Otherwise the name is split at the first dash after the prefix:
// "enigma2-plugin-extensions-foo-bar" gives the kind "Extensions" and the name "foo-bar", later
// dashes included. With no dash, or nothing after it, the name falls through to the /usr/share
// form.
std::vector<std::string> packageFiles(const PackageSpec& package) {
  if (!package.files.empty()) return package.files;
  const std::string prefix = "enigma2-plugin-";
  if (package.name.rfind(prefix, 0) == 0) {
    std::string rest = package.name.substr(prefix.size());
    size_t dash = rest.find('-');
    if (dash != std::string::npos && dash + 1 < rest.size())
      return {"/usr/lib/enigma2/python/Plugins/" + capitalised(rest.substr(0, dash)) + "/" +
              rest.substr(dash + 1) + "/plugin.py"};
  }
  return {"/usr/share/" + package.name + "/" + package.name + ".txt"};
}

std::string packageFileText(const PackageSpec& package, const std::string& file) {
  return "# " + file + " of " + package.name + " " + package.version + "\n";
}

Result<void> writePicons(const PiconSpec& picons, const std::string& root,
                         const std::string& strip) {
  // The smallest valid PNG: a 1x1 transparent picture.
  static const unsigned char png[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
      0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
      0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
      0x9c, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0d, 0x0a, 0x2d, 0xb4, 0x00,
      0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // Only the length of `strip` is used, so the caller must pass a true prefix of the folder; a
  // longer one makes substr throw.
  const std::string folder = root + picons.folder.substr(strip.size());
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Error{folder + ": " + ec.message()};
  for (int i = 1; i <= picons.count; ++i) {
    char name[96];
    // The first hex field grows with i, which keeps the names distinct; the second cycles through
    // 7 to B. For i = 1 the name is "/1_0_1_3E9_8_1_C00000_0_0_0.png".
    std::snprintf(name, sizeof name, "/1_0_1_%X_%X_1_C00000_0_0_0.png", 1000 + i, 7 + i % 5);
    std::ofstream out(folder + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png), sizeof png);
    if (!out) return Error{folder + name + ": write failed"};
  }
  return {};
}

Result<void> writeFileSpec(const FileSpec& file, const std::string& root,
                           const std::string& strip) {
  // With the path "/media/usb/x" and the strip "/media/usb" this leaves "/x". As in writePicons,
  // `strip` must be a prefix of the path.
  std::string relative = file.path.substr(strip.size());
  std::string target = root + relative;
  std::error_code ec;
  switch (file.kind) {
    case FileSpec::Kind::Folder:
      fs::create_directories(target, ec);
      if (ec) return Error{target + ": " + ec.message()};
      return {};
    case FileSpec::Kind::Text:
      return writeText(target, file.text, file.executable ? 0755 : 0644);
    case FileSpec::Kind::Copy: {
      if (!fs::exists(file.source)) return Error{file.source + ": no such file or folder"};
      // A folder is merged into the target with the modes it has; `executable` applies only to
      // single files.
      if (fs::is_directory(file.source)) return copyTree(file.source, target);
      fs::create_directories(fs::path(target).parent_path(), ec);
      if (ec) return Error{target + ": " + ec.message()};
      if (auto r = runChecked({"cp", "-a", "--", file.source, target}); !r) return r;
      if (file.executable) chmod(target.c_str(), 0755);
      return {};
    }
  }
  return {};
}

Result<void> buildImage(const Profile& profile, const BuildTree& tree, const std::string& root,
                        StageUsr stageUsr) {
  // A stage that does not exist is skipped without an error, as is the box's stage below.
  if (fs::is_directory(tree.stage)) {
    if (stageUsr == StageUsr::Copy) {
      if (auto r = copyTree(tree.stage, root); !r) return r;
    } else {
      std::error_code ec;
      // Each top-level entry except usr is copied as a folder, so a plain file at the top of the
      // stage makes copyTree fail.
      for (const auto& entry : fs::directory_iterator(tree.stage, ec))
        if (entry.path().filename() != "usr")
          if (auto r =
                  copyTree(entry.path().string(), root + "/" + entry.path().filename().string());
              !r)
            return r;
    }
  }
  if (fs::is_directory(tree.stageBox))
    if (auto r = copyTree(tree.stageBox, root); !r) return r;
  // Runs after both copies so that it removes files of either stage, and before the steps that
  // write. A left-out "/etc/hosts" therefore comes back, because writeBaseFiles writes it again.
  for (const std::string& path : profile.leaveOut) {
    std::error_code ec;
    fs::remove_all(root + path, ec);
    if (ec) return Error{root + path + ": " + ec.message()};
    // In Layer mode the stage's usr was never copied, so removing "/usr/bin/foo" from the root
    // would still leave the stage's file showing through. Paths outside /usr/ were copied, and the
    // removal above is enough for them. That removal also clears the name for mknod, which fails
    // on an existing one.
    if (stageUsr == StageUsr::Layer && path.rfind("/usr/", 0) == 0 &&
        fs::exists(tree.stage + path)) {
      // An overlay whiteout: a character device 0/0 hides the stage's file.
      fs::create_directories(fs::path(root + path).parent_path(), ec);
      if (mknod((root + path).c_str(), S_IFCHR | 0600, 0) != 0)
        return Error::fromErrno("whiteout " + root + path, errno);
    }
  }
  if (auto r = writeBaseFiles(profile, root); !r) return r;
  if (auto r = writeSettings(profile, root); !r) return r;
  for (const FileSpec& f : profile.files) {
    if (f.path.rfind("/media/", 0) == 0) continue;
    if (auto r = writeFileSpec(f, root); !r)
      return Error{profile.source + ": " + r.error().message};
  }
  for (const PiconSpec& p : profile.picons)
    if (p.folder.rfind("/media/", 0) != 0)
      if (auto r = writePicons(p, root); !r) return r;
  return installPackages(profile, root);
}

Result<void> buildFeed(const Profile& profile, const std::string& feed) {
  std::error_code ec;
  fs::create_directories(feed, ec);
  if (ec) return Error{feed + ": " + ec.message()};
  std::string index;
  for (const PackageSpec& p : profile.packages) {
    const std::string work = feed + "/.build-" + p.name;
    // Clears what a run that stopped halfway may have left, so that old files do not get into the
    // archives.
    fs::remove_all(work, ec);
    for (const std::string& f : packageFiles(p))
      if (auto r = writeText(work + "/data" + f, packageFileText(p, f)); !r) return r;
    // Used twice: as the package's control file and as the start of its index entry. It must end
    // with a newline, because "Filename:" is appended directly.
    const std::string control = "Package: " + p.name + "\nVersion: " + p.version +
                                "\nArchitecture: all\nMaintainer: Tolvane\nDescription: " + p.name +
                                "\n";
    if (auto r = writeText(work + "/control/control", control); !r) return r;
    if (auto r = writeText(work + "/debian-binary", "2.0\n"); !r) return r;
    // The owner is forced to 0 so that the packed files belong to root whichever user builds the
    // feed.
    for (const char* part : {"control", "data"})
      if (auto r = runChecked({"tar", "-czf", work + "/" + part + ".tar.gz", "--owner=0",
                               "--group=0", "-C", work + "/" + part, "."});
          !r)
        return r;
    const std::string ipkName = p.name + "_" + p.version + "_all.ipk";
    const std::string ipk = feed + "/" + ipkName;
    // "ar r" updates an existing archive in place, so an old .ipk goes first; otherwise its former
    // members and their order would remain.
    fs::remove(ipk, ec);
    // The members in the order a feed's packages have them; ar keeps only their base names.
    if (auto r = runChecked({"ar", "rcD", ipk, work + "/debian-binary", work + "/control.tar.gz",
                             work + "/data.tar.gz"});
        !r)
      return r;
    fs::remove_all(work, ec);
    // The size can be read only once ar has written the package. The blank line ends the entry in
    // the index.
    index +=
        control + "Filename: " + ipkName + "\nSize: " + std::to_string(fs::file_size(ipk)) + "\n\n";
  }
  if (auto r = writeText(feed + "/Packages", index); !r) return r;
  // One line per fault: command, package if there is one, then the action, as in "update hang" or
  // "install foo fail". The file is written even with no faults, which empties one from an earlier
  // build.
  std::string faults;
  for (const FaultSpec& f : profile.faults)
    faults += f.command + (f.package.empty() ? "" : " " + f.package) +
              (f.action == FaultSpec::Action::Fail ? " fail" : " hang") + "\n";
  return writeText(feed + "/faults", faults);
}

}  // namespace box
