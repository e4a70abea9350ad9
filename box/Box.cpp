/*
 * Builds a receiver's file system as a folder on the host, runs commands in it under bwrap, and
 * swaps in a new image from a USB stick between boots. makeBox lays out root, usr, work and the
 * partitions and writes box.conf last; running, updating and booting read that file back instead
 * of the profile. Partitions are mounted in a forked child with a mount namespace of its own, so
 * the parent learns the outcome from an exit status, with a pipe added where text must come back.
 * bootBox joins the parts: run the front end, and on a reboot status apply an update and run it
 * again.
 */
#include "box/Box.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "box/OpkgState.h"
#include "box/Process.h"
#include "frontend/Receiver.h"

namespace box {

namespace fs = std::filesystem;

namespace {

// Doubles as the mark of a box: loadConfig refuses a folder without it, and makeBox replaces an
// existing folder only when it holds this file.
constexpr const char* kConfig = "box.conf";
// Stays empty: it is the lower layer of the overlay that stands in for a partition without a block
// device, so whatever it held would show up in each of them.
constexpr const char* kEmpty = "media/.empty";

// Shared by the run sandbox and the unpack sandbox. bwrap takes these in order, so the drop of ALL
// has to stand before the four that are added back.
const std::vector<std::string> kCapabilities = {
    "--cap-drop",       "ALL",       "--cap-add",  "CAP_CHOWN", "--cap-add",
    "CAP_DAC_OVERRIDE", "--cap-add", "CAP_FOWNER", "--cap-add", "CAP_FSETID"};

// The host folder that holds a partition's files. A block partition without a size is the plain
// folder media/<name>, usable at any time; the others are at mnt/<name>, which shows their
// contents only inside a namespace where mountPartitions has run.
std::string mountSource(const std::string& dir, const PartitionSpec& p) {
  if (p.kind == PartitionSpec::Kind::Block && p.size == 0) return dir + "/media/" + p.name;
  return dir + "/mnt/" + p.name;
}

// A folder that already exists counts as success, so callers need not test for it first.
Result<void> makeFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return Error{path + ": " + ec.message()};
  return {};
}

// The lines of box.conf: the profile's keys that running and booting read.
std::string configText(const Profile& profile) {
  // loadConfig hands this text to loadProfile, so it must keep the profile's own syntax, quoting
  // included. A box type without an update folder is written as "none".
  std::string text = "boxtype " + quoteWord(profile.boxtype) + "\nimage " +
                     quoteWord(profile.version) + " " + quoteWord(profile.build) + "\nusbfolder " +
                     quoteWord(profile.usbfolder.value_or("none")) + "\n";
  if (!profile.stageLayer.empty()) text += "stage-layer " + quoteWord(profile.stageLayer) + "\n";
  for (const PartitionSpec& p : profile.partitions) {
    text += "partition " + quoteWord(p.name) +
            (p.kind == PartitionSpec::Kind::Block ? " block" : " none");
    // Sizes are kept in bytes and written in whole KiB: 1048576 becomes "1024K". makePartitions
    // divides the same way for mke2fs.
    if (p.size) text += " " + std::to_string(p.size / 1024) + "K";
    if (p.readOnly) text += " ro";
    text += "\n";
  }
  return text;
}

Result<Profile> loadConfig(const std::string& dir) {
  if (!fs::exists(dir + "/" + kConfig)) return Error{dir + ": not a receiver box"};
  return loadProfile(dir + "/" + kConfig);
}

// Fills one partition's contents: the profile's files and picons under "/media/<name>/" and the
// image zips meant for it, written into `folder`.
Result<void> fillPartition(const Profile& profile, const BuildTree& tree, const PartitionSpec& p,
                           const std::string& folder) {
  if (auto r = makeFolder(folder); !r) return r;
  // The tests below compare with a slash added, so that for the partition "hdd" a path
  // "/media/hdd2/x" is not taken. A file spec may also name the partition's top folder itself.
  const std::string prefix = "/media/" + p.name;
  for (const FileSpec& f : profile.files)
    if (f.path == prefix || f.path.rfind(prefix + "/", 0) == 0)
      if (auto r = writeFileSpec(f, folder, prefix); !r) return r;
  for (const PiconSpec& picons : profile.picons)
    if (picons.folder.rfind(prefix + "/", 0) == 0)
      if (auto r = writePicons(picons, folder, prefix); !r) return r;
  for (const StickZipSpec& z : profile.stickZips) {
    if (z.partition != p.name) continue;
    auto newImage = loadProfile(z.profile);
    if (!newImage) return newImage.error();
    // makeZip packs one root file system and lays out no partitions, so stick zips in the nested
    // profile are refused here rather than passed over.
    if (!newImage->stickZips.empty())
      return Error{z.profile + ": an image on a stick cannot itself carry a stick"};
    if (auto r = makeZip(*newImage, tree, folder + "/" + newImage->zipName()); !r) return r;
  }
  return {};
}

// A sized partition's image is kept in `layers` (a tmpfs for a throwaway box) and reached from
// media/<name>.img; its loop device is a block device wherever the file lies.
Result<void> makePartitions(const Profile& profile, const BuildTree& tree, const std::string& dir,
                            const std::string& layers) {
  for (const PartitionSpec& p : profile.partitions) {
    if (auto r = makeFolder(dir + "/root/media/" + p.name); !r) return r;
    if (auto r = makeFolder(dir + "/mnt/" + p.name); !r) return r;
    // An overlay needs a work folder on the same file system as its upper folder, hence the hidden
    // neighbour of media/<name>.
    if (p.kind == PartitionSpec::Kind::None)
      if (auto r = makeFolder(dir + "/media/." + p.name + ".work"); !r) return r;
    // Without a size there is no image to make: the files go straight into the folder that is
    // bound or overlaid later.
    if (p.size == 0) {
      if (auto r = fillPartition(profile, tree, p, dir + "/media/" + p.name); !r) return r;
      continue;
    }
    // mke2fs -d copies a finished tree into the new file system, so the files are gathered here
    // first and no mount is needed to fill the image. The folder is removed once the image is
    // made.
    const std::string staging = dir + "/media/." + p.name + ".staging";
    if (auto r = fillPartition(profile, tree, p, staging); !r) return r;
    std::string image = dir + "/media/" + p.name + ".img";
    if (layers != dir) {
      std::error_code linked;
      // The link's target is relative to media/, so "../fast/hdd.img" leads to fast/hdd.img in the
      // box folder. Work then goes on with the real path in `layers`.
      fs::create_symlink("../fast/" + p.name + ".img", image, linked);
      if (linked) return Error{image + ": " + linked.message()};
      image = layers + "/" + p.name + ".img";
    }
    { std::ofstream sparse(image); }
    // resize_file needs an existing file, which the empty stream above has made. Growing it leaves
    // a hole, so disk space is taken only as blocks are written.
    std::error_code sized;
    fs::resize_file(image, p.size, sized);
    if (sized) return Error{image + ": " + sized.message()};
    // -F lets mke2fs work on a regular file without asking, and -m 0 reserves no blocks for root,
    // leaving that room to the files. Its failure is reported as a partition too small for its
    // contents.
    if (auto r = runChecked({"mke2fs", "-q", "-F", "-t", "ext2", "-m", "0", "-d", staging, image,
                             std::to_string(p.size / 1024) + "k"});
        !r)
      return Error{"the partition " + p.name + " does not hold its files: " + r.error().message};
    std::error_code ec;
    fs::remove_all(staging, ec);
  }
  return makeFolder(dir + "/" + kEmpty);
}

// Mounts the box's sized and device-less partitions at mnt/<name> in the calling process's own
// mount namespace (made here), so they vanish with it and nothing shows on the host.
Result<void> mountPartitions(const std::string& dir, const Profile& config) {
  // Must run in a child that may lose its view of the host's mounts, as inChild's bodies do:
  // unshare changes the calling process for good.
  if (unshare(CLONE_NEWNS) != 0) return Error::fromErrno("unshare", errno);
  // A new namespace starts with the old one's propagation, and under a shared "/" the mounts below
  // would still appear on the host. Making the tree private first prevents that.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return Error::fromErrno("mount --make-rprivate /", errno);
  for (const PartitionSpec& p : config.partitions) {
    const std::string target = dir + "/mnt/" + p.name;
    // The overlay gives the path a mount of its own with no block device behind it. Writes land in
    // the upper folder media/<name>, so they outlive the namespace.
    if (p.kind == PartitionSpec::Kind::None) {
      const std::string options = "lowerdir=" + dir + "/" + kEmpty + ",upperdir=" + dir +
                                  "/media/" + p.name + ",workdir=" + dir + "/media/." + p.name +
                                  ".work";
      if (mount("none", target.c_str(), "overlay", 0, options.c_str()) != 0)
        return Error::fromErrno("mount " + p.name, errno);
    } else if (p.size) {
      // mount(8) finds a free loop device and frees it again when the namespace ends.
      if (auto r = runChecked(
              {"mount", "-t", "ext2", "-o", "loop", dir + "/media/" + p.name + ".img", target});
          !r)
        return r;
    }
  }
  return {};
}

// The caller's variables that reach the box. A front end's process id means nothing across the
// box's own pid namespace: the front end inside sets its own.
bool passedThrough(const std::string& name) {
  // Stands before the prefix test, which would otherwise let the variable through if its name
  // begins with one of the prefixes.
  if (name == kFrontendPidVariable) return false;
  for (const char* prefix : {"E2_", "GTEST_", "ASAN_", "UBSAN_", "LSAN_"})
    if (name.rfind(prefix, 0) == 0) return true;
  return name == "TERM" || name == "COLUMNS" || name == "LINES";
}

// Builds the bwrap command line up to and including "--", so the caller only appends the program
// and its arguments. bwrap carries out the mounts in the order given, and a later one covers an
// earlier one; the root bind therefore comes first.
std::vector<std::string> sandboxArguments(const std::string& dir, const Profile& config,
                                          const BuildTree& tree, Terminal terminal) {
  std::vector<std::string> a = {"bwrap", "--unshare-all", "--die-with-parent"};
  // Root inside keeps only what unpacking archives over "/" needs; no mounting, no device nodes,
  // no reboot, no reaching past the box's own files.
  a.insert(a.end(), kCapabilities.begin(), kCapabilities.end());
  // A session of its own cuts the command off from the caller's terminal. bootBox asks for
  // Terminal::Shared to keep it.
  if (terminal == Terminal::Detached) a.push_back("--new-session");
  auto add = [&](std::initializer_list<std::string> more) { a.insert(a.end(), more); };
  add({"--bind", dir + "/root", "/"});
  // Overlay sources stack from the bottom up: the host's /usr, then the stage's, then the box's
  // own usr, which takes the writes. A file present in several layers is seen from the topmost
  // one.
  add({"--overlay-src", "/usr"});
  if (!config.stageLayer.empty()) add({"--overlay-src", config.stageLayer});
  add({"--overlay", dir + "/usr", dir + "/work", "/usr"});
  add({"--proc", "/proc", "--dev", "/dev", "--tmpfs", "/tmp"});
  // Bound at the same paths as on the host, and after the tmpfs on /tmp, so that a tree lying
  // under /tmp is not hidden by it.
  for (const std::string& shared : {tree.source, tree.build})
    if (!shared.empty() && fs::is_directory(shared)) add({"--ro-bind", shared, shared});
  for (const PartitionSpec& p : config.partitions)
    add({p.readOnly ? "--ro-bind" : "--bind", mountSource(dir, p), "/media/" + p.name});
  // --clearenv has to precede the --setenv options, since it would wipe what they set. From here
  // on a variable reaches the box only if it is named below.
  add({"--hostname", config.boxtype, "--clearenv"});
  add({"--setenv", "PATH", "/usr/bin:/usr/sbin:/bin:/sbin", "--setenv", "HOME", "/home/root",
       "--setenv", "LANG", "C.UTF-8"});
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // Splits at the first "=", so a value may hold more of them: "E2_X=a=b" gives the name "E2_X"
    // and the value "a=b".
    size_t eq = entry.find('=');
    if (eq == std::string::npos || !passedThrough(entry.substr(0, eq))) continue;
    add({"--setenv", entry.substr(0, eq), entry.substr(eq + 1)});
  }
  add({"--chdir", "/", "--"});
  return a;
}

// Runs `body` in a child process and returns its exit status; the child's own mounts die with it.
// The child dies with the caller (a test run that times out kills `box`), and so does the sandbox
// it starts (bwrap --die-with-parent).
template <class Body>
Result<int> inChild(Body body) {
  // Taken before the fork so that the child can tell whether its parent is still the same process.
  const pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) return Error::fromErrno("fork", errno);
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal is sent only for a parent that dies after prctl. If it died between fork
    // and prctl, the child already has another parent and has to leave by itself.
    if (getppid() != parent) _exit(125);
    // _exit skips the exit handlers and the stdio buffers copied from the parent, which would
    // otherwise be run or written twice.
    _exit(body());
  }
  int ws = 0;
  // A signal may interrupt the wait while the child still runs, so EINTR means waiting again.
  while (waitpid(pid, &ws, 0) < 0)
    if (errno != EINTR) return Error::fromErrno("waitpid", errno);
  return statusOf(ws);
}

// The image's first line of "imageversion", read without following a link off the stick.
std::string firstLine(const std::string& path) {
  // Reads at most 255 bytes and gives an empty string when the file can't be opened or holds
  // nothing. "7.1\r\nbeta" yields "7.1"; text without a line break is returned whole.
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return "";
  char buffer[256];
  ssize_t n = read(fd, buffer, sizeof buffer - 1);
  close(fd);
  if (n <= 0) return "";
  std::string line(buffer, static_cast<size_t>(n));
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// lstat looks at the entry itself, so a symbolic link to a regular file does not count.
bool isRegularFile(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The child's exit status for "no partition carries an update", kept apart from 0 for a finished
// flash and 125 for a failure.
constexpr int kNothingToFlash = 3;

// Moves a file or folder, across file systems too (a box made on a tmpfs, see Storage).
Result<void> moveEntry(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return {};
  // Only a move between file systems falls back to copying. The source is removed after cp has
  // succeeded, so a failed copy leaves it in place.
  if (ec != std::errc::cross_device_link) return Error{to + ": " + ec.message()};
  if (auto r = runChecked({"cp", "-a", "--", from, to}); !r) return r;
  fs::remove_all(from, ec);
  return {};
}

// Replaces the image part of the box with the unpacked image in `flash`.
Result<void> swapImage(const std::string& dir, const std::string& flash) {
  // Checked before anything is deleted, so an archive that is no root file system leaves the box
  // as it was.
  if (!fs::is_directory(flash + "/etc") || !fs::is_directory(flash + "/usr"))
    return Error{"the image holds no root file system (no etc and usr)"};
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir + "/root")) {
    const std::string name = entry.path().filename();
    // media holds the partitions' mount points and srv the package feed that makeBox put there.
    // Both belong to the box rather than to the image, so they survive here and are not taken from
    // the new image below.
    if (name == "media" || name == "srv") continue;
    fs::remove_all(entry.path(), ec);
    if (ec) return Error{entry.path().string() + ": " + ec.message()};
  }
  // The overlay's work folder goes together with the usr layer it served; an empty one is made
  // again at the end.
  for (const char* layer : {"/usr", "/work"}) {
    fs::remove_all(dir + layer, ec);
    if (ec) return Error{dir + layer + ": " + ec.message()};
  }
  // usr is kept beside root as the top overlay layer. Moving it first also takes it out of the
  // loop below, which would put it under root, where the overlay mount hides it.
  if (auto r = moveEntry(flash + "/usr", dir + "/usr"); !r) return r;
  for (const auto& entry : fs::directory_iterator(flash)) {
    const std::string name = entry.path().filename();
    if (name == "media" || name == "srv") continue;
    if (auto r = moveEntry(entry.path(), dir + "/root/" + name); !r) return r;
  }
  fs::remove_all(flash, ec);
  for (const char* folder : {"/root/usr", "/work"})
    if (auto r = makeFolder(dir + folder); !r) return r;
  return {};
}

}  // namespace

Result<void> makeBox(const Profile& profile, const BuildTree& tree, const std::string& dirArg,
                     Storage storage) {
  std::error_code ec;
  const std::string dir = fs::absolute(dirArg, ec).lexically_normal().string();
  if (ec) return Error{dirArg + ": " + ec.message()};
  // An existing box is replaced from scratch, its partitions included. Any other existing folder
  // is left alone.
  if (fs::exists(dir)) {
    if (!fs::exists(dir + "/" + kConfig))
      return Error{dir + ": exists and is not a receiver box; not replaced"};
    fs::remove_all(dir, ec);
    if (ec) return Error{dir + ": " + ec.message()};
  }
  for (const char* folder : {"/media", "/mnt"})
    if (auto r = makeFolder(dir + folder); !r) return r;
  // The image's layers, where they are kept: the box folder itself, or a tmpfs reached through
  // links (the partitions in media/ stay on disk, so a folder partition keeps its block device).
  std::string layers = dir;
  if (storage == Storage::Tmpfs) {
    layers = dir + "/fast";
    if (auto r = makeFolder(layers); !r) return r;
    // Mounted in the caller's current namespace, so the caller decides how long the layers live.
    // runInFreshBox makes a private one beforehand.
    if (mount("tmpfs", layers.c_str(), "tmpfs", 0, "mode=0755") != 0)
      return Error::fromErrno("mount tmpfs " + layers, errno);
    for (const char* layer : {"root", "usr", "work"}) {
      // The links lead to nothing until the folders are made in `layers` just below and usr is
      // moved there, so these steps use the `layers` paths instead of the links.
      fs::create_directory_symlink(std::string("fast/") + layer, dir + "/" + layer, ec);
      if (ec) return Error{dir + "/" + layer + ": " + ec.message()};
    }
  }
  for (const char* folder : {"/root", "/work"})
    if (auto r = makeFolder(layers + folder); !r) return r;
  const bool layered = fs::is_directory(tree.stage + "/usr");
  if (auto r = buildImage(profile, tree, dir + "/root", layered ? StageUsr::Layer : StageUsr::Copy);
      !r)
    return r;
  // The image's usr becomes the writable top layer next to root, and an empty root/usr is put back
  // as the mount point for the overlay. usr and work both lie in `layers`, since overlayfs wants
  // them on one file system.
  fs::rename(layers + "/root/usr", layers + "/usr", ec);
  if (ec) return Error{layers + "/usr: " + ec.message()};
  if (auto r = makeFolder(layers + "/root/usr"); !r) return r;
  if (auto r = buildFeed(profile, dir + "/root/srv/feed"); !r) return r;
  if (auto r = makePartitions(profile, tree, dir, layers); !r) return r;
  Profile config = profile;
  // Recorded so that later runs stack the same stage. Without a stage usr the image holds a full
  // copy, and no layer is written.
  config.stageLayer = layered ? tree.stage + "/usr" : "";
  return writeFileAtomically(dir + "/" + kConfig, configText(config));
}

Result<void> makeZip(const Profile& profile, const BuildTree& tree, const std::string& zipArg) {
  if (!profile.usbfolder)
    return Error{profile.source + ": the box type " + profile.boxtype +
                 " has no USB-update folder"};
  std::error_code ec;
  const std::string zip = fs::absolute(zipArg, ec).lexically_normal().string();
  const std::string work = zip + ".work";
  fs::remove_all(work, ec);
  // Gathered in one lambda so that the work folder is removed on success and on each early return
  // alike.
  auto steps = [&]() -> Result<void> {
    if (auto r = makeFolder(work + "/root"); !r) return r;
    if (auto r = buildImage(profile, tree, work + "/root"); !r) return r;
    const std::string folder = work + "/zip/" + *profile.usbfolder;
    if (auto r = makeFolder(folder); !r) return r;
    if (auto r = runChecked({"tar", "-czf", folder + "/rootfs.tar.gz", "--numeric-owner", "-C",
                             work + "/root", "."});
        !r)
      return r;
    // As the maker ships it: the image does not install by itself until "noforce" becomes "force".
    if (auto r = writeFileAtomically(folder + "/noforce", ""); !r) return r;
    if (auto r = writeFileAtomically(folder + "/imageversion", profile.imageVersion() + "\n"); !r)
      return r;
    fs::remove(zip, ec);
    // zip runs inside work/zip and is given only the first path component, so names in the archive
    // start there: for "maker/model" it packs "maker". -0 stores without compressing, as
    // rootfs.tar.gz is compressed already.
    const std::string top = profile.usbfolder->substr(0, profile.usbfolder->find('/'));
    return runChecked({"zip", "-q", "-r", "-0", zip + ".new", top}, work + "/zip");
  };
  Result<void> zipped = steps();
  fs::remove_all(work, ec);
  if (!zipped) return zipped;
  // The zip is built under a ".new" name and takes its final name only when complete.
  fs::rename(zip + ".new", zip, ec);
  if (ec) return Error{zip + ": " + ec.message()};
  return {};
}

Result<int> runInBox(const std::string& dirArg, const std::vector<std::string>& command,
                     const BuildTree& tree, Terminal terminal) {
  std::error_code ec;
  const std::string dir = fs::absolute(dirArg, ec).lexically_normal().string();
  auto config = loadConfig(dir);
  if (!config) return config.error();
  if (command.empty()) return Error{"no command to run in the box"};
  std::vector<std::string> argv = sandboxArguments(dir, *config, tree, terminal);
  argv.insert(argv.end(), command.begin(), command.end());
  // The child mounts the partitions and then becomes bwrap, which inherits the namespace and so
  // finds the mnt/<name> sources. A set-up failure is printed and comes back as status 125, not as
  // an Error.
  return inChild([&]() -> int {
    if (auto r = mountPartitions(dir, *config); !r) {
      std::fprintf(stderr, "box: %s\n", r.error().message.c_str());
      return 125;
    }
    Error e = execProgram(argv);
    std::fprintf(stderr, "box: %s\n", e.message.c_str());
    return 125;
  });
}

Result<int> runInFreshBox(const Profile& profile, const BuildTree& tree,
                          const std::vector<std::string>& command, bool keep) {
  std::error_code ec;
  const std::string base = tree.build + "/boxes";
  if (auto r = makeFolder(base); !r) return r.error();
  std::string pattern = base + "/test-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in a null
  // byte.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return Error::fromErrno(pattern, errno);
  const std::string dir = name.data();
  auto status = inChild([&]() -> int {
    // Has to come before makeBox, whose tmpfs is then mounted in this namespace and vanishes with
    // the child. A kept box lies on disk and needs none.
    if (!keep && (unshare(CLONE_NEWNS) != 0 ||
                  mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)) {
      std::fprintf(stderr, "box: a mount namespace for the box: %s\n", std::strerror(errno));
      return 125;
    }
    if (auto r = makeBox(profile, tree, dir + "/box", keep ? Storage::Disk : Storage::Tmpfs); !r) {
      std::fprintf(stderr, "box: %s\n", r.error().message.c_str());
      return 125;
    }
    auto ran = runInBox(dir + "/box", command, tree);
    if (!ran) {
      std::fprintf(stderr, "box: %s\n", ran.error().message.c_str());
      return 125;
    }
    return *ran;
  });
  if (keep) {
    std::fprintf(stderr, "box: kept %s/box\n", dir.c_str());
  } else {
    // The layers went with the namespace's tmpfs; what is left is the partitions' folders.
    fs::remove_all(dir, ec);
  }
  return status;
}

// Gives the log line of the flash, or no value when the box type has no update folder or no
// partition holds an update that is set to install.
Result<std::optional<std::string>> applyUsbUpdate(const std::string& dirArg) {
  std::error_code ec;
  const std::string dir = fs::absolute(dirArg, ec).lexically_normal().string();
  auto config = loadConfig(dir);
  if (!config) return config.error();
  if (!config->usbfolder) return std::optional<std::string>{};
  // The child looks at the partitions in its own mount namespace and reports through a pipe.
  int report[2];
  // The child writes one short line and the parent reads it after inChild has waited for its end.
  // That works because the line fits into the pipe's buffer; a report larger than the buffer would
  // block the child for good.
  if (pipe2(report, O_CLOEXEC) != 0) return Error::fromErrno("pipe", errno);
  auto status = inChild([&]() -> int {
    close(report[0]);
    if (auto r = mountPartitions(dir, *config); !r) {
      std::fprintf(stderr, "box: %s\n", r.error().message.c_str());
      return 125;
    }
    // Partitions are tried in the order of box.conf, and the first with both the archive and a
    // "force" file is flashed; later ones are not looked at.
    for (const PartitionSpec& p : config->partitions) {
      const std::string folder = mountSource(dir, p) + "/" + *config->usbfolder;
      // "force.update" starts the installation like "force"; the "no" forms do not.
      if (!isRegularFile(folder + "/rootfs.tar.gz") ||
          !(isRegularFile(folder + "/force") || isRegularFile(folder + "/force.update")))
        continue;
      const std::string flash = dir + "/flash";
      fs::remove_all(flash, ec);
      if (auto r = makeFolder(flash); !r) return 125;
      // The image comes from the stick: it is unpacked in a sandbox that sees only the image
      // folder (read-only) and the empty target, so no name in it can reach the host.
      std::vector<std::string> unpack = {"bwrap", "--unshare-all", "--die-with-parent",
                                         "--new-session"};
      unpack.insert(unpack.end(), kCapabilities.begin(), kCapabilities.end());
      unpack.insert(unpack.end(), {"--ro-bind",
                                   "/usr",
                                   "/usr",
                                   "--symlink",
                                   "usr/bin",
                                   "/bin",
                                   "--symlink",
                                   "usr/lib",
                                   "/lib",
                                   "--symlink",
                                   "usr/lib64",
                                   "/lib64",
                                   "--symlink",
                                   "usr/sbin",
                                   "/sbin",
                                   "--ro-bind",
                                   "/etc",
                                   "/etc",
                                   "--proc",
                                   "/proc",
                                   "--dev",
                                   "/dev",
                                   "--ro-bind",
                                   folder,
                                   "/update",
                                   "--bind",
                                   flash,
                                   "/flash",
                                   "--",
                                   "tar",
                                   "-xzf",
                                   "/update/rootfs.tar.gz",
                                   "--numeric-owner",
                                   "-C",
                                   "/flash"});
      auto unpacked = runChecked(unpack);
      if (!unpacked) {
        std::fprintf(stderr, "box: the image in /media/%s/%s does not unpack: %s\n", p.name.c_str(),
                     config->usbfolder->c_str(), unpacked.error().message.c_str());
        fs::remove_all(flash, ec);
        return 125;
      }
      // The new files are written to the box folder itself, so they remain when the child's mounts
      // are gone.
      if (auto r = swapImage(dir, flash); !r) {
        std::fprintf(stderr, "box: %s\n", r.error().message.c_str());
        fs::remove_all(flash, ec);
        return 125;
      }
      // The flashed image brought its whole usr: no stage below it any more.
      Profile flashed = *config;
      flashed.stageLayer.clear();
      if (auto r = writeFileAtomically(dir + "/" + kConfig, configText(flashed)); !r) {
        std::fprintf(stderr, "box: %s\n", r.error().message.c_str());
        return 125;
      }
      // Put together in the child because a sized partition's files are visible only in its
      // namespace.
      std::string line = "flashed " + firstLine(folder + "/imageversion") + " from /media/" +
                         p.name + "/" + *config->usbfolder;
      if (write(report[1], line.data(), line.size()) < 0) return 125;
      return 0;
    }
    return kNothingToFlash;
  });
  // The parent's own write end has to be closed first, or the read loop would wait forever for an
  // end of file.
  close(report[1]);
  std::string line;
  char buffer[512];
  ssize_t n;
  while ((n = read(report[0], buffer, sizeof buffer)) > 0) line.append(buffer, size_t(n));
  close(report[0]);
  if (!status) return status.error();
  if (*status == kNothingToFlash) return std::optional<std::string>{};
  if (*status != 0) return Error{"the USB update failed"};
  return std::optional<std::string>{line};
}

// Returns the first status that asks for no reboot, or the last one once maxBoots is used up. With
// maxBoots 2 and a front end that reboots each time, an update is looked for once, before boot 2;
// the second reboot status is returned as it is. One boot takes place even for a limit below 1.
Result<int> bootBox(const std::string& dir, const std::vector<std::string>& args, int maxBoots,
                    const BuildTree& tree, FILE* log) {
  std::fprintf(log, "boot 1\n");
  std::fflush(log);
  int status = 0;
  for (int boot = 1;; ++boot) {
    // "{boot}" in an argument is the boot's number: a scenario of its own for each boot.
    std::vector<std::string> command = {"/usr/bin/enigma2"};
    for (std::string arg : args) {
      // Replaces each occurrence; 6 is the length of "{boot}". On boot 2, "s{boot}.txt" becomes
      // "s2.txt".
      for (size_t at; (at = arg.find("{boot}")) != std::string::npos;)
        arg.replace(at, 6, std::to_string(boot));
      command.push_back(arg);
    }
    auto ran = runInBox(dir, command, tree, Terminal::Shared);
    if (!ran) return ran.error();
    status = *ran;
    if (status != kExitReboot && status != kExitRebootForced) return status;
    if (boot >= maxBoots) return status;
    auto flashed = applyUsbUpdate(dir);
    if (!flashed) return flashed.error();
    std::fprintf(log, "boot %d: %s\n", boot + 1,
                 flashed->has_value() ? (*flashed)->c_str() : "no update");
    // Flushed before the next boot starts, so the line is out ahead of that boot's output.
    std::fflush(log);
  }
}

}  // namespace box
