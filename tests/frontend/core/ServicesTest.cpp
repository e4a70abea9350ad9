// The receiver's services: disks, identity and the network restart.
#include <gtest/gtest.h>
#include <filesystem>

#include "frontend/Harddisk.h"
#include "frontend/Network.h"
#include "frontend/boxbranding.h"
#include "tests/frontend/core/LoopHelpers.h"
#include "tests/support/TempFolder.h"

namespace {

// Only mount points below /media/ count. Of the ten lines, /, /proc, /media itself and
// /mediaplayer drop out, and the other six keep their order.
TEST(Harddisk, MountsUnderMediaWithTheirDescriptionsInOrder) {
  const std::string mounts =
      "/dev/root / ext4 rw,relatime 0 0\n"
      "proc /proc proc rw 0 0\n"
      "/dev/sda1 /media/hdd ext4 rw 0 0\n"
      "tmpfs /media/usb tmpfs rw,size=65536k 0 0\n"
      "/dev/sdb1 /media/usb2/ vfat rw 0 0\n"
      "/dev/mmcblk0p1 /media/mmcblk0p1 vfat rw 0 0\n"
      "/dev/sdc1 /media/sdc1 ext4 rw 0 0\n"
      "/dev/sdd1 /media/My\\040Stick vfat rw 0 0\n"
      "tmpfs /media tmpfs rw 0 0\n"
      "/dev/sde1 /mediaplayer ext4 rw 0 0\n";
  // The mounts table writes a blank as the octal escape \040, so the stick's folder must come back
  // as "My Stick". Each mount point ends in exactly one slash, whether the table had it, as with
  // /media/usb2/, or not.
  auto partitions = HarddiskManager::partitionsFromMounts(mounts);
  struct Expected {
    const char* description;
    const char* mountpoint;
    const char* device;
  };
  // The description follows the folder's name: hdd, usb with or without a number, and mmcblk have
  // their own words, sdc1 becomes a plain disk, and a name given by the user is shown itself. The
  // tmpfs mount has no device path and gives "None".
  const Expected expected[] = {
      {"Harddisk", "/media/hdd/", "/dev/sda1"},
      {"USB stick", "/media/usb/", "None"},
      {"USB stick", "/media/usb2/", "/dev/sdb1"},
      {"SD card", "/media/mmcblk0p1/", "/dev/mmcblk0p1"},
      {"Disk", "/media/sdc1/", "/dev/sdc1"},
      {"My Stick", "/media/My Stick/", "/dev/sdd1"},
  };
  // Has to hold before the loop, which indexes both lists with the same i.
  ASSERT_EQ(partitions.size(), std::size(expected));
  for (size_t i = 0; i < partitions.size(); ++i) {
    EXPECT_EQ(partitions[i].description, expected[i].description) << i;
    EXPECT_EQ(partitions[i].mountpoint, expected[i].mountpoint) << i;
    EXPECT_EQ(partitions[i].device, expected[i].device) << i;
  }
}

TEST(Harddisk, ReadsTheMountsFileNamedForTests) {
  TempFolder folder;
  folder.write("mounts", "/dev/sda1 /media/hdd ext4 rw 0 0\n");
  ::setenv("E2_PROC_MOUNTS", folder.file("mounts").c_str(), 1);
  auto partitions = harddiskmanager.getMountedPartitions();
  ::setenv("E2_PROC_MOUNTS", folder.file("absent").c_str(), 1);
  // The variable is read on each call, so this one looks for the absent file; that gives an empty
  // list, not a failure.
  auto none = harddiskmanager.getMountedPartitions();
  ::unsetenv("E2_PROC_MOUNTS");
  // The checks come after the variable is removed, since a failing ASSERT leaves the test at once
  // and would keep it set.
  ASSERT_EQ(partitions.size(), 1u);
  EXPECT_EQ(partitions[0].mountpoint, "/media/hdd/");
  EXPECT_TRUE(none.empty());
}

TEST(BoxBranding, ValuesAndTheErrorsThatNameFileAndKey) {
  TempFolder folder;
  // The version line has blanks around its equals sign and a carriage return at its end, and both
  // must go. The build keeps its leading zeros because values are text, and the line without an
  // equals sign must not disturb the others.
  folder.write("image-version", "box_type=tolbox4k\nversion = 7.1\r\nbuild=004\ncomment\n");
  std::string file = folder.file("image-version");
  EXPECT_EQ(imageVersionValue(file, "box_type").value(), "tolbox4k");
  EXPECT_EQ(imageVersionValue(file, "version").value(), "7.1");
  EXPECT_EQ(imageVersionValue(file, "build").value(), "004");
  auto missingKey = imageVersionValue(file, "machine");
  ASSERT_FALSE(missingKey);
  EXPECT_EQ(missingKey.error().message, file + ": no machine");
  auto missingFile = imageVersionValue(folder.file("absent"), "version");
  ASSERT_FALSE(missingFile);
  EXPECT_EQ(missingFile.error().message,
            folder.file("absent") + ": cannot read: No such file or directory");
}

class NetworkRestart : public ::testing::Test {
 protected:
  void SetUp() override { MainLoop::instance().setClock(ClockMode::Virtual); }
  // Writes a shell script that plays the network program and returns its path. A newly written
  // file is not executable, hence the permissions. Each call replaces the script of the call
  // before.
  std::string script(const std::string& body) {
    folder.write("networking", "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(folder.path() / "networking", std::filesystem::perms::owner_all);
    return folder.file("networking");
  }
  TempFolder folder;
};

TEST_F(NetworkRestart, CallsBackOnceWithTheOutcome) {
  struct Case {
    const char* body;
    bool ok;
  };
  // The first script succeeds only if it is given "restart" as its argument, and its short sleep
  // keeps it running while the second request arrives.
  const Case cases[] = {{"[ \"$1\" = restart ] && sleep 0.05", true}, {"exit 1", false}};
  for (const Case& c : cases) {
    Network network(script(c.body));
    std::vector<bool> answers;
    network.restartNetwork([&](bool ok) { answers.push_back(ok); });
    network.restartNetwork([&](bool ok) { answers.push_back(ok); });  // while the first runs
    // No answer may come from inside restartNetwork; callers get it later, from the loop.
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(runUntil([&] { return answers.size() == 2; })) << c.body;
    // Running on for another 100 ms would bring to light a callback that is called twice.
    MainLoop::instance().runFor(100);
    EXPECT_EQ(answers, (std::vector<bool>{c.ok, c.ok})) << c.body;
  }
}

TEST_F(NetworkRestart, MissingProgramAnswersFalseFromTheLoop) {
  Network network(folder.file("absent"));
  std::vector<bool> answers;
  network.restartNetwork([&](bool ok) { answers.push_back(ok); });
  EXPECT_TRUE(answers.empty());
  // A program that cannot be started leaves no child to wait for, so the answer is already queued
  // and one pass of the loop delivers it.
  MainLoop::instance().processPending();
  EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
