// The backup device, the archive search and the stick on a receiver's own mounts.

#include "helpers/storage.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "state/state.h"
#include "tests/support/TempFolder.h"

namespace plugin {
namespace {

namespace fs = std::filesystem;

class StorageBox : public ::testing::Test {
 protected:
  void SetUp() override { resetState("tolbox4k"); }
  void TearDown() override {
    for (const std::string& made : made_) fs::remove_all(made);
  }
  // An archive at folder + "backup/" + name; folders made here go again after the test.
  void archive(const std::string& folder, const std::string& name) {
    if (!fs::exists(folder)) made_.push_back(folder);
    fs::create_directories(folder + "backup");
    std::ofstream(folder + "backup/" + name) << "archive";
    made_.push_back(folder + "backup/" + name);
  }
  void clearArchives() {
    for (const std::string& made : made_) fs::remove_all(made);
    made_.clear();
  }
  std::vector<std::string> made_;
};

TEST_F(StorageBox, ScanTakesTheFirstBlockDeviceAndOffersTheChooser) {
  EXPECT_TRUE(getRutaBk());
  EXPECT_EQ(mediapath, "/media/usb/");
  EXPECT_EQ(backuppath, "/media/usb/backup/");
  EXPECT_EQ(mont, 2);
  EXPECT_FALSE(net);
  EXPECT_TRUE(selectdevice);
}

TEST_F(StorageBox, ChooserStaysOfferedAfterALaterScanWithFewerDisks) {
  // Given a scan of the stick and the disk, which offers the device chooser...
  ASSERT_TRUE(getRutaBk());
  ASSERT_TRUE(selectdevice);
  // ...when later scans find fewer partitions with a block device, the chooser stays offered.
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  struct Case {
    const char* what;
    const char* mounts;
    bool found;
    int mont;
    const char* mediapath;
    const char* backuppath;
  } cases[] = {
      {"the stick beside a network mount",
       "/dev/sdb1 /media/usb vfat rw 0 0\nserver:/x /media/net nfs rw 0 0\n", true, 1,
       "/media/usb/", "/media/usb/backup/"},
      {"a network mount only", "server:/x /media/net nfs rw 0 0\n", false, 0, "/NA/NA/",
       "/NA/NA/NA/"},
  };
  for (const Case& c : cases) {
    setenv("E2_PROC_MOUNTS", folder.write("mounts", c.mounts).c_str(), 1);
    EXPECT_EQ(getRutaBk(), c.found) << c.what;
    EXPECT_EQ(mont, c.mont) << c.what;
    EXPECT_EQ(mediapath, c.mediapath) << c.what;
    EXPECT_EQ(backuppath, c.backuppath) << c.what;
    EXPECT_TRUE(selectdevice) << c.what;
  }
  unsetenv("E2_PROC_MOUNTS");
}

TEST_F(StorageBox, ArchiveSearchFollowsItsOrderOfPreference) {
  const std::string perBox = "tolvanebackup_tolbox4k.tar.gz";
  const std::string fixed = "tolvanebackup.tar.gz";
  struct Place {
    const char* folder;
    std::string name;
  };
  struct Case {
    const char* what;
    std::vector<Place> archives;
    bool found;
    const char* mediapath;
  } cases[] = {
      {"per-box archive on the scanned stick and on the disk",
       {{"/media/usb/", perBox}, {"/media/hdd/", perBox}},
       true,
       "/media/usb/"},
      {"fixed name on the stick, per-box archive on the disk",
       {{"/media/usb/", fixed}, {"/media/hdd/", perBox}},
       true,
       "/media/hdd/"},
      {"fixed name on the stick only", {{"/media/usb/", fixed}}, true, "/media/usb/"},
      {"the fixed folders in their order",
       {{"/media/sda1/", perBox}, {"/media/mmcblk0p1/", fixed}},
       true,
       "/media/mmcblk0p1/"},
      {"an archive in another folder under /media",
       {{"/media/stick/", fixed}},
       true,
       "/media/stick/"},
      {"no archive anywhere", {}, false, "/media/usb/"},
  };
  for (const Case& c : cases) {
    for (const Place& place : c.archives) archive(place.folder, place.name);
    EXPECT_EQ(getRutaRes(), c.found) << c.what;
    EXPECT_EQ(mediapath, c.mediapath) << c.what;
    EXPECT_EQ(backuppath, std::string(c.mediapath) + "backup/") << c.what;
    clearArchives();
  }
}

TEST_F(StorageBox, TheStickIsTheMountWithUsbInItsName) {
  EXPECT_EQ(SearchUSBcanidate(), "/media/usb/");
}

TEST_F(StorageBox, FreespaceCountsKibOfTheStick) {
  EXPECT_EQ(Freespace("/media/usb/no-such-file"), 0);
  int64_t before = Freespace("/media/usb/");
  ASSERT_GT(before, 0);
  ASSERT_LT(before, 64 * 1024);
  {
    std::ofstream big("/media/usb/big", std::ios::binary);
    std::string block(1024 * 1024, 'x');
    for (int i = 0; i < 8; ++i) big << block;
  }
  ::sync();
  int64_t after = Freespace("/media/usb/big");
  // 8 MiB of data costs 8192 KiB and a little for the file system's own blocks.
  EXPECT_GE(before - after, 8192);
  EXPECT_LT(before - after, 8192 + 512);
  fs::remove("/media/usb/big");
}

}  // namespace
}  // namespace plugin
