// A receiver box: its mounts, a stick that fills up, a host that stays untouched, and a reboot
// that reboots nothing outside.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>

#include "tests/box/BoxRunner.h"

namespace {

using boxtest::Ran;
using boxtest::readFile;
using boxtest::runBox;
using boxtest::Scratch;
using boxtest::sh;

const char* kReceiver =
    "boxtype tolbox4k\n"
    "model Tolvane TB-4K UHD [4001]\n"
    "image 7.1 004\n"
    "partition hdd block\n"
    "partition usb block 4M\n"
    "partition net none\n"
    "file /media/hdd/movie/old.ts <<END\nrecording\nEND\n"
    "file /media/net/share.txt <<END\nshared\nEND\n"
    "file /media/usb/readme.txt <<END\nstick\nEND\n"
    "picons /media/usb/picon 3\n"
    "picons /media/hdd/picon 2\n"
    "picons /usr/share/enigma2/picon 4\n";

// Lines that copy the fixture's data files into the image.
const char* kCopies =
    "settings config.misc.firstrun=false\n"
    "file /etc/copied.conf from data/copied.conf\n"
    "exec /usr/bin/tolcam from data/tolcam.sh\n"
    "file /usr/share/enigma2/skins from data/skins\n"
    "dir /etc/tuxbox/config\n";

class BoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(scratch_.path() + "/data/skins/Default");
    scratch_.profile("data/copied.conf", "copied\n");
    scratch_.profile("data/tolcam.sh", "#!/bin/sh\necho cam running\n");
    scratch_.profile("data/skins/Default/skin.xml", "<skin/>\n");
    box_ = scratch_.path() + "/box";
    Ran made =
        runBox({"make", scratch_.profile("r.profile", std::string(kReceiver) + kCopies), box_});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  Ran inBox(const std::string& script) { return sh(box_, script); }

  Scratch scratch_;
  std::string box_;
};

TEST_F(BoxTest, MountsShowTheirDeviceOrNone) {
  Ran r = inBox("awk '$2 ~ /^\\/media\\// {print $1, $2, $3}' /proc/mounts");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::map<std::string, std::string> sourceOf;
  std::string source, mountpoint, type;
  while (lines >> source >> mountpoint >> type) sourceOf[mountpoint] = source;
  ASSERT_EQ(sourceOf.size(), 3u) << r.out;
  EXPECT_EQ(sourceOf["/media/hdd"].rfind("/dev/", 0), 0u) << r.out;
  EXPECT_EQ(sourceOf["/media/usb"].rfind("/dev/loop", 0), 0u) << r.out;
  EXPECT_EQ(sourceOf["/media/net"], "none") << r.out;
  // Each partition holds the profile's files for it.
  Ran files = inBox(
      "cat /media/hdd/movie/old.ts /media/net/share.txt /media/usb/readme.txt; "
      "for d in /media/usb/picon /media/hdd/picon /usr/share/enigma2/picon; do "
      "ls $d/*.png | wc -l; done");
  EXPECT_EQ(files.out, "recording\nshared\nstick\n3\n2\n4\n");
}

TEST_F(BoxTest, TheProfilesFilesLandInTheImage) {
  Ran r = inBox(
      "cat /etc/copied.conf /etc/enigma2/settings /usr/share/enigma2/skins/Default/skin.xml; "
      "tolcam; test -d /etc/tuxbox/config && echo folder; cat /etc/image-version "
      "/usr/bin/Tolvane.info");
  EXPECT_EQ(r.out,
            "copied\nconfig.misc.firstrun=false\n<skin/>\ncam running\nfolder\n"
            "box_type=tolbox4k\nversion=7.1\nbuild=004\nTolvane TB-4K UHD [4001]\n")
      << r.err;
}

TEST_F(BoxTest, SmallStickFillsUpAndKeepsItsContentsAcrossRuns) {
  // Given a 4M stick, writing 8M stops with ENOSPC inside the box...
  Ran full = inBox("dd if=/dev/zero of=/media/usb/big bs=1M count=8 2>&1; echo status=$?");
  EXPECT_NE(full.out.find("No space left on device"), std::string::npos) << full.out;
  EXPECT_NE(full.out.find("status=1"), std::string::npos) << full.out;
  // ...and what was written is there at the next run, as on a stick after a reboot; the same for
  // the other partitions.
  Ran write = inBox(
      "echo kept > /media/hdd/k && echo kept > /media/net/k && rm /media/usb/big "
      "&& echo kept > /media/usb/k");
  ASSERT_EQ(write.status, 0) << write.err;
  Ran again = inBox("cat /media/hdd/k /media/net/k /media/usb/k");
  EXPECT_EQ(again.out, "kept\nkept\nkept\n") << again.err;
}

TEST_F(BoxTest, WritesInsideLeaveTheHostUntouched) {
  const std::string mark = "box-test-" + std::to_string(getpid());
  const std::string hostHostname = readFile("/etc/hostname");
  Ran r = inBox("echo inside > /" + mark + " && echo inside > /etc/" + mark +
                " && echo inside > /usr/bin/" + mark + " && echo changed > /etc/hostname" +
                " && rm -f /usr/bin/tar && cat /etc/" + mark);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "inside\n");
  for (const std::string& path : {"/" + mark, "/etc/" + mark, "/usr/bin/" + mark})
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
  EXPECT_EQ(readFile("/etc/hostname"), hostHostname);
  EXPECT_TRUE(std::filesystem::exists("/usr/bin/tar"));
  // The writes landed in the box's own folders.
  EXPECT_EQ(readFile(box_ + "/root/" + mark), "inside\n");
  EXPECT_EQ(readFile(box_ + "/usr/bin/" + mark), "inside\n");
}

TEST_F(BoxTest, TheHostsFilesAndDevicesAreOutOfReach) {
  // The build tree is there to read, not to write; no block device and no network.
  Ran r = inBox(std::string("touch ") + BOX_BUILD_DIR + "/x 2>/dev/null && echo wrote; " +
                "mknod /dev/disk b 254 0 2>/dev/null && echo mknod; " +
                "mount -t tmpfs none /mnt 2>/dev/null && echo mounted; " +
                "ls /sys/class/net 2>/dev/null | grep -v '^lo$'; cat /proc/net/dev | grep -c ':'");
  EXPECT_EQ(r.out, "1\n") << r.out;  // only the loopback interface
  EXPECT_FALSE(std::filesystem::exists(std::string(BOX_BUILD_DIR) + "/x"));
}

TEST_F(BoxTest, RebootSignalsTheFrontEndAndNothingOutside) {
  const std::string bootId = readFile("/proc/sys/kernel/random/boot_id");
  struct {
    const char* command;
    int frontEndStatus;  // the stand-in front end ends by the signal reboot sends
  } cases[] = {
      {"reboot", 128 + SIGUSR1}, {"reboot -f", 128 + SIGUSR2}, {"/sbin/reboot", 128 + SIGUSR1}};
  for (const auto& c : cases) {
    Ran r = inBox(std::string("sleep 600 & E2_FRONTEND_PID=$! ") + c.command +
                  "; echo reboot=$?; wait $!; echo frontend=$?");
    EXPECT_EQ(r.out, "reboot=0\nfrontend=" + std::to_string(c.frontEndStatus) + "\n")
        << c.command << ": " << r.err;
  }
  // A front end's id from outside the box names nothing inside it.
  ::setenv("E2_FRONTEND_PID", std::to_string(getppid()).c_str(), 1);
  Ran alone = inBox("reboot; echo $?");
  ::unsetenv("E2_FRONTEND_PID");
  EXPECT_EQ(alone.out, "1\n");
  EXPECT_EQ(alone.err, "reboot: no front end to reboot (E2_FRONTEND_PID is not set)\n");
  EXPECT_EQ(readFile("/proc/sys/kernel/random/boot_id"), bootId);
}

TEST(BoxCommand, ReportsBadUseWithItsOwnStatus) {
  Scratch scratch;
  std::filesystem::create_directories(scratch.path() + "/precious");
  std::ofstream(scratch.path() + "/precious/file") << "mine";
  const std::string profile = scratch.profile("r.profile", kReceiver);
  struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"make", profile, scratch.path() + "/precious"},
       "box: " + scratch.path() + "/precious: exists and is not a receiver box; not replaced\n"},
      {{"run", scratch.path() + "/precious", "--", "true"},
       "box: " + scratch.path() + "/precious: not a receiver box\n"},
      {{"make", scratch.path() + "/missing.profile", scratch.path() + "/b"},
       "box: " + scratch.path() + "/missing.profile: cannot read the profile\n"},
  };
  for (const auto& c : cases) {
    Ran r = runBox(c.args);
    EXPECT_EQ(r.status, 125);
    EXPECT_EQ(r.err, c.error);
  }
  EXPECT_EQ(readFile(scratch.path() + "/precious/file"), "mine");
}

TEST(BoxCommand, PartitionNamesWithBlanksAndQuotesReadBack) {
  // Given partitions whose names need quotes in a profile, the box made from it runs, and each
  // partition is mounted under its own name.
  Scratch scratch;
  const std::string profile =
      scratch.profile("r.profile",
                      "boxtype tolbox4k\nimage 7.1 004\n"
                      "partition \"Kingston - DataTraveler\" block\n"
                      "partition \"usb \\\"2\\\"\" block 2M\n"
                      "file \"/media/Kingston - DataTraveler/x\" <<END\nkept\nEND\n");
  const std::string box = scratch.path() + "/box";
  Ran made = runBox({"make", profile, box});
  ASSERT_EQ(made.status, 0) << made.err;
  Ran r = sh(box,
             "cat '/media/Kingston - DataTraveler/x'; "
             "awk '$2 ~ /^\\/media\\// {print $2}' /proc/mounts | sort");
  ASSERT_EQ(r.status, 0) << r.err;
  // /proc/mounts writes a blank as \040.
  EXPECT_EQ(r.out, "kept\n/media/Kingston\\040-\\040DataTraveler\n/media/usb\\040\"2\"\n");
}

TEST(BoxCommand, AReadOnlyPartitionHoldsItsFilesAndRefusesEveryChangeEvenByRoot) {
  // Given a folder stick and a sized stick mounted read-only, the profile's files are on them,
  // and a rename, a removal or a new file fails with EROFS; the writable disk beside them is not
  // touched by the option, and the box made again reads it back.
  Scratch scratch;
  const std::string profile = scratch.profile("r.profile",
                                              "boxtype tolbox4k\nimage 7.1 004\n"
                                              "partition hdd block\n"
                                              "partition usb block ro\n"
                                              "partition usb2 block 2M ro\n"
                                              "file /media/usb/force\n"
                                              "file /media/usb2/force\n");
  const std::string box = scratch.path() + "/box";
  ASSERT_EQ(runBox({"make", profile, box}).status, 0);
  for (int run = 0; run < 2; ++run) {
    Ran r = sh(box,
               "for s in usb usb2; do cat /media/$s/force && echo force; mv /media/$s/force "
               "/media/$s/noforce; "
               "rm -f /media/$s/force; touch /media/$s/new; done 2>&1 | sed 's/^[a-z]*: //'; "
               "touch /media/hdd/written && echo hdd written");
    EXPECT_EQ(r.out,
              "force\n"
              "cannot move '/media/usb/force' to '/media/usb/noforce': Read-only file system\n"
              "cannot remove '/media/usb/force': Read-only file system\n"
              "cannot touch '/media/usb/new': Read-only file system\n"
              "force\n"
              "cannot move '/media/usb2/force' to '/media/usb2/noforce': Read-only file system\n"
              "cannot remove '/media/usb2/force': Read-only file system\n"
              "cannot touch '/media/usb2/new': Read-only file system\n"
              "hdd written\n")
        << r.err;
  }
}

TEST(BoxCommand, KillingBoxEndsEverythingInTheBox) {
  // When a test run times out, its launcher is killed: what ran in the box must end too. The
  // box's output pipe closes only when no process of the box holds it any more.
  Scratch scratch;
  for (const char* verb : {"test", "run"}) {
    std::vector<std::string> args = {"test", scratch.profile("r.profile", kReceiver)};
    if (std::string(verb) == "run") {
      ASSERT_EQ(runBox({"make", args[1], scratch.path() + "/box"}).status, 0);
      args = {"run", scratch.path() + "/box"};
    }
    args.insert(args.end(), {"--", "sh", "-c", "echo started; sleep 600; echo never"});
    boxtest::LiveBox live(args);
    ASSERT_TRUE(live.waitForOutput("started\n"));
    live.kill(SIGKILL);
    Ran r = live.finish();
    EXPECT_EQ(r.status, 128 + SIGKILL) << verb;
    EXPECT_EQ(r.out, "started\n") << verb;
  }
}

TEST(BoxCommand, TestRunsInAFreshBoxAndRemovesIt) {
  Scratch scratch;
  const std::string profile = scratch.profile("r.profile", kReceiver);
  Ran first =
      runBox({"test", profile, "--", "sh", "-c", "cat /etc/hostname; touch /etc/dirty; exit 7"});
  EXPECT_EQ(first.status, 7);
  EXPECT_EQ(first.out, "tolbox4k\n");
  Ran second = runBox({"test", profile, "--", "sh", "-c", "test -e /etc/dirty"});
  EXPECT_EQ(second.status, 1);
  Ran killed = runBox({"test", profile, "--", "sh", "-c", "kill -TERM $$"});
  EXPECT_EQ(killed.status, 128 + SIGTERM);
}

}  // namespace

namespace {

// The build's stage (the front end's library at least) is what every box runs; a profile can
// leave a file of it out, in a box and in an image zip alike.
TEST(BoxImage, LeavesOutWhatTheProfileSaysAndKeepsTheRestOfTheStage) {
  if (!std::filesystem::exists(std::string(BOX_BUILD_DIR) + "/stage/usr/lib/libfrontend.so"))
    GTEST_SKIP() << "this build has no front end in its stage";
  Scratch scratch;
  const std::string base = "boxtype tolbox4k\nimage 7.3 001\n";
  const std::string without =
      scratch.profile("w.profile", base + "leave-out /usr/lib/libfrontend.so\n");
  const std::string with = scratch.profile("a.profile", base);
  const std::string check = "test -e /usr/lib/libfrontend.so && echo present || echo absent";
  EXPECT_EQ(runBox({"test", with, "--", "sh", "-c", check}).out, "present\n");
  EXPECT_EQ(runBox({"test", without, "--", "sh", "-c", check}).out, "absent\n");
  // The host's own libraries stay visible below.
  EXPECT_EQ(runBox({"test", without, "--", "sh", "-c",
                    "test -e /usr/lib/x86_64-linux-gnu/libc.so.6 && echo ok"})
                .out,
            "ok\n");

  ASSERT_EQ(runBox({"zip", without, scratch.path()}).status, 0);
  Ran listing = runBox(
      {"test", with, "--", "sh", "-c",
       "cd /tmp && unzip -q " + scratch.path() +
           "/tolvane-7.3.001-tolbox4k_usb.zip && tar -tzf "
           "tolbox/tb4k/rootfs.tar.gz | grep -c -E '^./usr/(bin/opkg|lib/libfrontend.so)$'"});
  EXPECT_EQ(listing.out, "1\n");  // opkg, not the library
}

}  // namespace
