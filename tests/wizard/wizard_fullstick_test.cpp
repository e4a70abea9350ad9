// The backup goes to a small stick that fills up while tar writes: the archive is cut short, so
// the backup counts as failed, the cut archive goes and the older generation stays.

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
  EXPECT_NE(read("/media/usb/backup/tolvanegraviks.log").find("->ERROR [" + error + "]"),
            std::string::npos);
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
