// The backup goes to a small stick that fills up while tar writes: the archive is cut short, so
// the backup counts as failed, the cut archive goes and the older generation stays.

#include "helpers/storage.h"
#include "tests/wizard/WizardFixture.h"

namespace plugin {
namespace {

const std::string kArchive = "/media/usb/backup/tolvanebackup_tolbox4k.tar.gz";

using FullStick = WizardFixture;

TEST_F(FullStick, ATruncatedArchiveTakesTheFailureRoad) {
  // Channel lists that do not compress, larger than the stick.
  sh("head -c 3000000 /dev/urandom > /etc/enigma2/lamedb");
  sh("mkdir -p /media/usb/backup");
  sh("echo previous > /tmp/previous && tar -czf " + kArchive + " -C /tmp previous");
  const std::string previous = read(kArchive);
  load();
  ASSERT_EQ(mediapath, "/media/hdd/");  // before the scan
  graviks& w = open();
  ASSERT_EQ(mediapath, "/media/usb/");
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  EXPECT_EQ(w.paso, 0);
  EXPECT_FALSE(w.bloquear);
  const std::string error = "ERROR creating copy. See /tmp/gravik.log for more info - " + kArchive;
  EXPECT_EQ(text("texto"), error);
  ASSERT_NE(top<MessageBox>(), nullptr);
  EXPECT_EQ(top<MessageBox>()->type(), MessageBox::TYPE_ERROR);
  EXPECT_FALSE(exists(kArchive));
  EXPECT_EQ(read(kArchive + ".old"), previous);
  EXPECT_EQ(names("/media/usb/backup"),
            (std::vector<std::string>{"tolvanebackup_tolbox4k.tar.gz.old", "tolvanegraviks.log"}));
  EXPECT_NE(read("/media/usb/backup/tolvanegraviks.log").find("->ERROR [" + error + "]"),
            std::string::npos);
}

// Given a stick with room for the older generation and the new archive but not for a third
// archive beside them, the backup is made: the generation before the older one goes first.
TEST_F(FullStick, RoomForTheOlderGenerationAndTheNewArchiveIsEnough) {
  // Each about half the stick, and neither compresses.
  sh("head -c 850000 /dev/urandom > /etc/enigma2/lamedb");
  sh("mkdir -p /media/usb/backup && head -c 850000 /dev/urandom > " + kArchive + ".old");
  sh("echo previous > /tmp/previous && tar -czf " + kArchive + " -C /tmp previous");
  const std::string previous = read(kArchive);
  load();
  graviks& w = open();
  ASSERT_EQ(mediapath, "/media/usb/");
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  EXPECT_EQ(w.paso, 4) << w.textotxt;
  EXPECT_EQ(read(kArchive + ".old"), previous);
  sh("tar -tzf " + kArchive + " | grep -q '^etc/enigma2/lamedb$'");
}

// An image zip needs its size in whole MB and two fifths more free on the stick; short of that
// nothing is unzipped, and the page, an error box and the restore log say how much is missing.
TEST_F(FullStick, AZipTooLargeForTheStickIsNotUnzipped) {
  sh("rm -rf /tmp/zipsrc && mkdir -p /tmp/zipsrc/tolbox/tb4k && cd /tmp/zipsrc && "
     "head -c 1200000 /dev/urandom > tolbox/tb4k/rootfs.tar.gz && "
     "zip -q0r /media/usb/tolvane-7.3.001-tolbox4k_usb.zip tolbox");
  load();
  graviks& w = open();
  ASSERT_EQ(selusbs->value(), "/media/usb/tolvane-7.3.001-tolbox4k_usb.zip");
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  EXPECT_EQ(w.paso, 0);
  const int64_t freeMb = Freespace("/media/usb/") / 1024;
  ASSERT_LT(freeMb, 1);
  const std::string head = "Not free space avaiable in usb device";
  const std::string tail = "/media/usb/ " + std::to_string(freeMb) + "Mb free, need at least 1Mb";
  ASSERT_NE(top<MessageBox>(), nullptr);
  EXPECT_EQ(top<MessageBox>()->type(), MessageBox::TYPE_ERROR);
  EXPECT_EQ(top<MessageBox>()->text(), head + ": \n" + tail);
  EXPECT_EQ(text("texto"), head + ": \n" + tail);
  EXPECT_NE(
      read("/media/usb/backup/tolvanegraviks.log").find("->ERROR [" + head + ":" + tail + "]\n"),
      std::string::npos);
  EXPECT_FALSE(exists("/media/usb/tolbox"));
}

TEST_F(FullStick, OnlineFlashingNeedsRoomOnTheDevice) {
  load();
  graviks& w = open();
  ASSERT_EQ(mediapath, "/media/usb/");
  EXPECT_FALSE(w.xcheck_hdd());
  ASSERT_NE(top<MessageBox>(), nullptr);
  EXPECT_EQ(top<MessageBox>()->text(),
            "Not enough free space on device !!\nYou need at least 300Mb free space.\n\nExit "
            "plugin.");
  EXPECT_FALSE(exists("/media/usb/images"));
}

}  // namespace
}  // namespace plugin
