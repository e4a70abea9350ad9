// The receiver's USB update at boot, and the image zips that carry a new image to the stick.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/box/BoxRunner.h"

namespace {

using boxtest::Ran;
using boxtest::readFile;
using boxtest::runBox;
using boxtest::Scratch;
using boxtest::sh;

// A stand-in front end for the boot loop: it records each boot's image, package count and
// arguments on the hard disk, and
// reboots (status 42) from the old image, ends (status 0) on any other.
const char* kFrontEnd =
    "exec /usr/bin/enigma2 <<END\n"
    "#!/bin/sh\n"
    ". /etc/image-version\n"
    "echo \"$version.$build $(opkg list-installed | wc -l)${1:+ $*}\" >> /media/hdd/boots\n"
    "[ \"$version\" = 7.1 ] && exit 42\n"
    "exit 0\n"
    "END\n";

const char* kNewImage =
    "boxtype tolbox4k\nimage 7.3 001\nfile /etc/new-image-only\n"
    "package enigma2-plugin-extensions-foo 1.0 feed\n";

std::string oldImage() {
  return std::string(
             "boxtype tolbox4k\nimage 7.1 004\npartition hdd block\npartition usb block 32M\n"
             "file /etc/old-image-only\nfile /media/hdd/backup/kept <<END\nbackup\nEND\n"
             "package enigma2-plugin-extensions-foo 1.0 installed\n"
             "stick-zip usb new.profile\n") +
         kFrontEnd;
}

class UsbUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.profile("new.profile", std::string(kNewImage) + kFrontEnd);
    box_ = scratch_.path() + "/box";
    Ran made = runBox({"make", scratch_.profile("old.profile", oldImage()), box_});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  Ran inBox(const std::string& script) { return sh(box_, script); }
  // Unzips the stick's image zip into the stick's root, as the update wizard does.
  // `marker` replaces the zip's "noforce" ("" leaves none).
  void unzipOnStick(const std::string& marker) {
    Ran r = inBox(
        "cd /media/usb && unzip -q tolvane-7.3.001-tolbox4k_usb.zip && "
        "rm tolbox/tb4k/noforce" +
        (marker.empty() ? "" : " && touch tolbox/tb4k/" + marker));
    ASSERT_EQ(r.status, 0) << r.err;
  }

  Scratch scratch_;
  std::string box_;
};

TEST_F(UsbUpdateTest, FlashesTheStickImageWhenForcedAndKeepsThePartitions) {
  unzipOnStick("force.update");
  Ran update = runBox({"boot", box_, "--max-boots", "2"});
  EXPECT_EQ(update.out, "boot 1\nboot 2: flashed 7.3.001 from /media/usb/tolbox/tb4k\n");
  SetUp();
  unzipOnStick("force");
  Ran boot = runBox({"boot", box_, "--", "--scenario", "/road-{boot}.scn"});
  EXPECT_EQ(boot.status, 0) << boot.err;
  EXPECT_EQ(boot.out, "boot 1\nboot 2: flashed 7.3.001 from /media/usb/tolbox/tb4k\n");
  // The old image booted with its package, the new one without; each boot its own scenario.
  EXPECT_EQ(readFile(box_ + "/media/hdd/boots"),
            "7.1.004 1 --scenario /road-1.scn\n7.3.001 0 --scenario /road-2.scn\n");
  Ran after = inBox(
      "cat /etc/image-version; ls /etc/new-image-only /etc/old-image-only 2>&1; "
      "cat /media/hdd/backup/kept; ls /media/usb/tolbox/tb4k; ls /srv/feed | grep -c ipk");
  EXPECT_EQ(after.out,
            "box_type=tolbox4k\nversion=7.3\nbuild=001\n"
            "ls: cannot access '/etc/old-image-only': No such file or directory\n"
            "/etc/new-image-only\n"
            "backup\nforce\nimageversion\nrootfs.tar.gz\n1\n");
  // The flashed image is whole without the build's stage below it.
  EXPECT_EQ(readFile(box_ + "/box.conf").find("stage-layer"), std::string::npos);
}

TEST_F(UsbUpdateTest, BootsTheOldImageWithoutForce) {
  struct {
    const char* marker;  // what lies beside the image on the stick
  } cases[] = {{""}, {"noforce"}, {"noforce.update"}};
  for (const auto& c : cases) {
    SetUp();
    unzipOnStick(c.marker);
    Ran boot = runBox({"boot", box_, "--max-boots", "2"});
    EXPECT_EQ(boot.status, 42) << c.marker;
    EXPECT_EQ(boot.out, "boot 1\nboot 2: no update\n") << c.marker;
    EXPECT_EQ(readFile(box_ + "/media/hdd/boots"), "7.1.004 1\n7.1.004 1\n") << c.marker;
  }
}

TEST_F(UsbUpdateTest, ABrokenImageLeavesTheOldOneInPlace) {
  Ran r = inBox(
      "mkdir -p /media/usb/tolbox/tb4k && cd /media/usb/tolbox/tb4k && "
      "echo 'not an archive' > rootfs.tar.gz && echo 7.3.001 > imageversion && touch force");
  ASSERT_EQ(r.status, 0) << r.err;
  Ran boot = runBox({"boot", box_});
  EXPECT_EQ(boot.status, 125);
  EXPECT_NE(boot.err.find("box: the image in /media/usb/tolbox/tb4k does not unpack"),
            std::string::npos)
      << boot.err;
  Ran after = inBox("cat /etc/image-version; ls /etc/old-image-only");
  EXPECT_EQ(after.out, "box_type=tolbox4k\nversion=7.1\nbuild=004\n/etc/old-image-only\n");
}

TEST(ImageZip, HoldsTheModelsUpdateFolderWithVersionAndRootfs) {
  Scratch scratch;
  const std::string profile = scratch.profile("new.profile", kNewImage);
  Ran zip = runBox({"zip", profile, scratch.path()});
  const std::string path = scratch.path() + "/tolvane-7.3.001-tolbox4k_usb.zip";
  ASSERT_EQ(zip.status, 0) << zip.err;
  EXPECT_EQ(zip.out, path + "\n");
  Ran listing = runBox({"test", profile, "--", "sh", "-c",
                        "cd /tmp && unzip -Z1 " + path + " | sort && unzip -q " + path +
                            " && head -1 tolbox/tb4k/imageversion && "
                            "tar -tzf tolbox/tb4k/rootfs.tar.gz | grep -E '^./(etc/image-version|"
                            "etc/new-image-only|usr/bin/opkg|var/lib/opkg/)$' | sort"});
  EXPECT_EQ(listing.out,
            "tolbox/\ntolbox/tb4k/\ntolbox/tb4k/imageversion\ntolbox/tb4k/noforce\n"
            "tolbox/tb4k/rootfs.tar.gz\n"
            "7.3.001\n"
            "./etc/image-version\n./etc/new-image-only\n./usr/bin/opkg\n./var/lib/opkg/\n")
      << listing.err;

  Ran refused = runBox(
      {"zip", scratch.profile("w.profile", "boxtype wetekplay\nimage 7.3 001\n"), scratch.path()});
  EXPECT_EQ(refused.status, 125);
  EXPECT_EQ(refused.err, "box: " + scratch.path() +
                             "/w.profile: the box type wetekplay has no USB-update folder\n");
}

}  // namespace
