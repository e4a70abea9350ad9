// What the update wizard puts on disk before it arms the stick, seen through the flushes it asks
// for: this binary's own fsync and syncfs stand in front of the system's, note each call with what
// the backup folder, the stick and the restore log hold at that moment, and can make a chosen
// flush fail as a dying disk would. A box cannot be switched off, so the order is read here.

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "tests/wizard/WizardFixture.h"

namespace {

const std::string kArchive = "/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz";
const std::string kBackupFolder = "/media/hdd/backup";
const std::string kLog = "/media/hdd/backup/tolvanegraviks.log";
const std::string kImageFolder = "/media/usb/tolbox/tb4k";
const std::string kStick = "/media/usb";

bool present(const std::string& path) {
  return ::access(path.c_str(), F_OK) == 0;
}

// One flush and what was there when it was asked for.
struct Flush {
  std::string what;  // the synced path; "syncfs " + a path for its whole file system
  bool archive = false, partial = false;
  bool noforce = false, force = false, forceUpdate = false, image = false;
  bool logHasInfo = false;
};

std::vector<Flush> flushes;
std::string failingFlush;  // the flush (as Flush::what names it) that fails with EIO

Flush note(const std::string& what) {
  Flush f{what};
  f.archive = present(kArchive);
  f.partial = present(kArchive + ".part");
  f.noforce = present(kImageFolder + "/noforce");
  f.force = present(kImageFolder + "/force");
  f.forceUpdate = present(kImageFolder + "/force.update");
  f.image = present(kImageFolder + "/rootfs.tar.gz") && present(kImageFolder + "/imageversion");
  f.logHasInfo = plugin::slurp(kLog).find("\n-> INFO[") != std::string::npos;
  return f;
}

std::string pathOf(int fd) {
  char path[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
  return n < 0 ? "" : std::string(path, static_cast<size_t>(n));
}

// Notes the flush `what`; false when it is to fail.
bool noted(const std::string& what) {
  flushes.push_back(note(what));
  if (!failingFlush.empty() && what == failingFlush) {
    errno = EIO;
    return false;
  }
  return true;
}

}  // namespace

extern "C" int fsync(int fd) {
  if (!noted(pathOf(fd))) return -1;
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int syncfs(int fd) noexcept {
  if (!noted("syncfs " + pathOf(fd))) return -1;
  return static_cast<int>(::syscall(SYS_syncfs, fd));
}

namespace plugin {
namespace {

class Flushes : public WizardFixture {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    flushes.clear();
    failingFlush.clear();
  }
  // The index of the first flush of `what`, or -1.
  static int first(const std::string& what) {
    for (size_t i = 0; i < flushes.size(); ++i) {
      if (flushes[i].what == what) return static_cast<int>(i);
    }
    return -1;
  }
};

// Given an image zip and "noforce" on the stick: the archive's bytes are on disk before it takes
// its name, its name before the wizard goes on, and the image and the log before "noforce"
// becomes "force".
TEST_F(Flushes, TheStickIsArmedOnlyOverWhatIsOnDisk) {
  makeImageZip();
  load();
  graviks& w = open();
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  ASSERT_EQ(w.paso, 4) << w.textotxt;
  ASSERT_TRUE(present(kImageFolder + "/force"));

  const int bytes = first(kArchive + ".part");
  const int name = first(kBackupFolder);
  ASSERT_GE(bytes, 0);
  ASSERT_GT(name, bytes);
  EXPECT_TRUE(flushes[bytes].partial);
  EXPECT_FALSE(flushes[bytes].archive);
  EXPECT_TRUE(flushes[name].archive);
  EXPECT_FALSE(flushes[name].partial);
  // The stick's file system holds the image, the backup device's the log: both are flushed.
  for (const std::string& device : {kStick, kBackupFolder}) {
    SCOPED_TRACE(device);
    const int all = first("syncfs " + device);
    ASSERT_GT(all, name);
    const Flush& armed = flushes[all];
    EXPECT_TRUE(armed.image);
    EXPECT_TRUE(armed.logHasInfo);
    EXPECT_TRUE(armed.noforce);
    EXPECT_FALSE(armed.force);
  }
}

// Given an image zip that brings a marker of its own, listed before the image: the marker arms
// the stick as soon as it is written, so it comes only after the image and the log are on disk.
// At the end the folder holds what the zip and the wizard put there, and the log says it is armed.
TEST_F(Flushes, TheZipsOwnMarkerComesOnlyOnceTheImageAndTheLogAreOnDisk) {
  struct Case {
    std::string marker;
    std::string contents;
  } cases[] = {{"force.update", "1\n"}, {"force", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    sh("rm -rf " + kImageFolder + " && rm -f " + kArchive + "*");
    flushes.clear();
    makeImageZip("/media/usb/", "tolvane-7.3.001-tolbox4k_usb.zip", {{c.marker, c.contents}});
    load();
    graviks& w = open();
    ASSERT_NO_FATAL_FAILURE(runToStep4());
    ASSERT_EQ(w.paso, 4) << w.textotxt;
    for (const std::string& device : {kStick, kBackupFolder}) {
      SCOPED_TRACE(device);
      const int all = first("syncfs " + device);
      ASSERT_GE(all, 0);
      const Flush& armed = flushes[all];
      EXPECT_TRUE(armed.image);
      EXPECT_TRUE(armed.logHasInfo);
      EXPECT_FALSE(armed.force);
      EXPECT_FALSE(armed.forceUpdate);
    }
    EXPECT_EQ(names(kImageFolder), (std::vector<std::string>{c.marker, "imageversion",
                                                             "rootfs.tar.gz", "tolvaneforce"}));
    EXPECT_EQ(read(kImageFolder + "/" + c.marker), c.contents);
    EXPECT_TRUE(w.auto_);
    EXPECT_TRUE(read(kLog).ends_with("]\n-> FORCE MODE ENABLED\n-> WAIT FOR REBOOT")) << read(kLog);
    w.close();
    settle();
  }
}

// Given a disk that cannot put the archive or its name on disk: the backup fails as one that
// made no archive, and the stick stays unarmed.
TEST_F(Flushes, AnArchiveNotKnownToBeOnDiskFailsTheBackup) {
  for (const std::string& failing : {kArchive + ".part", kBackupFolder}) {
    SCOPED_TRACE(failing);
    makeImageZip();
    sh("rm -rf " + kImageFolder + " && rm -f " + kArchive + "*");
    failingFlush = failing;
    load();
    graviks& w = open();
    ASSERT_NO_FATAL_FAILURE(runToStep4());
    EXPECT_EQ(w.paso, 0);
    EXPECT_EQ(w.textotxt, "ERROR creating copy. See /tmp/gravik.log for more info - " + kArchive);
    EXPECT_NE(read("/tmp/gravik.log").find("ERROR: cannot sync " + failing), std::string::npos)
        << read("/tmp/gravik.log");
    EXPECT_FALSE(present(kArchive + ".part"));
    EXPECT_EQ(first("syncfs " + kStick), -1);
    EXPECT_FALSE(present(kImageFolder + "/force"));
    answer(true);
    w.close();
    settle();
  }
}

// Given a stick or a backup disk that reports, when flushed, a write it could not carry out: the
// wizard does not arm the stick over it. It takes the failure road with every marker as it was,
// and "/tmp/gravik.log" says which device failed.
TEST_F(Flushes, AFlushThatReportsAWriteErrorArmsNothing) {
  struct Case {
    std::string device;
    std::string marker;  // the zip's own marker
  } cases[] = {{kStick, "noforce"}, {kBackupFolder, "noforce"}, {kStick, "force.update"}};
  for (const auto& [device, marker] : cases) {
    SCOPED_TRACE(device + " " + marker);
    makeImageZip("/media/usb/", "tolvane-7.3.001-tolbox4k_usb.zip", {{marker, ""}});
    sh("rm -rf " + kImageFolder + " && rm -f " + kArchive + "* /tmp/gravik.log");
    failingFlush = "syncfs " + device;
    load();
    graviks& w = open();
    ASSERT_NO_FATAL_FAILURE(runToStep4());
    EXPECT_EQ(w.paso, 0);
    const std::string message =
        "ERROR saving the image and the backup. See /tmp/gravik.log for more info";
    ASSERT_NE(top<MessageBox>(), nullptr);
    EXPECT_EQ(top<MessageBox>()->type(), MessageBox::TYPE_ERROR);
    EXPECT_EQ(top<MessageBox>()->text(), message);
    EXPECT_EQ(text("texto"), message);
    EXPECT_NE(
        read("/tmp/gravik.log")
            .find("ERROR: cannot flush the file system of " + device + "/: Input/output error\n"),
        std::string::npos)
        << read("/tmp/gravik.log");
    const std::string log = read(kLog);
    EXPECT_NE(log.find("->ERROR [" + message + "]"), std::string::npos) << log;
    EXPECT_EQ(log.find("WAIT FOR REBOOT"), std::string::npos) << log;
    // The image is there; "noforce" stays, and the zip's own "force.update" never came.
    std::vector<std::string> unarmed = {"imageversion", "rootfs.tar.gz"};
    if (marker == "noforce") unarmed.insert(unarmed.begin() + 1, "noforce");
    EXPECT_EQ(names(kImageFolder), unarmed);
    answer(true);
    w.close();
    settle();
  }
}

}  // namespace
}  // namespace plugin
