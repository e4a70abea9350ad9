// The whole road on the demo receiver, the one a person walks with scripts/demo.sh: the old
// image's update wizard backs up and hands the new image to the stick, the receiver reboots and
// flashes it, the first start restores the backup and reinstalls the plugins from the feed, and
// the restored receiver starts again.

#include <gtest/gtest.h>

#include "tests/box/BoxRunner.h"

namespace {

using boxtest::bootLines;
using boxtest::Ran;
using boxtest::runBox;
using boxtest::Scratch;
using boxtest::sh;

TEST(WholeRoad, OldImageBackupFlashFirstStartRestoreReboot) {
  Scratch scratch;
  const std::string box = scratch.path() + "/demo";
  Ran made = runBox({"make", std::string(E2_SOURCE_DIR) + "/box/profiles/demo-old.profile", box});
  ASSERT_EQ(made.status, 0) << made.err;

  // Boot 1 walks the update wizard, boot 2 the restore wizard, boot 3 only starts.
  Ran boot =
      runBox({"boot", box, "--max-boots", "3", "--", "--scenario", ROAD_SCENARIOS "-{boot}.scn",
              "--dump", "/home/root/dump-{boot}", "--clock", "virtual"});
  ASSERT_EQ(boot.status, 0) << boot.err;
  EXPECT_EQ(bootLines(boot.out),
            "boot 1\nboot 2: flashed 7.3.001 from /media/usb/tolbox/tb4k\nboot 3: no update\n");

  Ran after = sh(
      box,
      "cat /etc/image-version; grep -c '^config.usage.infobar_timeout=8$' /etc/enigma2/settings; "
      "grep -c 'Canal Uno' /etc/enigma2/lamedb; ls /usr/share/enigma2/picon | wc -l; "
      "/usr/bin/tolcam; opkg list-installed | sort; ls /media/hdd/backup; "
      "ls /media/usb/tolbox/tb4k");
  EXPECT_EQ(after.out,
            // The new image...
            "box_type=tolbox4k\nversion=7.3\nbuild=001\n"
            // ...with the old settings, channel lists, picons and softcam...
            "1\n1\n50\ntolcam 1.4\n"
            // ...its own plugin and the user's two, installed again from the feed...
            "enigma2-plugin-extensions-mediabox - 0.9\n"
            "enigma2-plugin-extensions-tolepg - 3.0-r2\n"
            "enigma2-plugin-extensions-tolweather - 1.2\n"
            // ...the archive marked done, and the stick no longer forcing a flash.
            "tolvanebackup_tolbox4k.done.tar.gz\ntolvanegraviks.log\ntolvanegraviks.log.bk\n"
            "imageversion\nnoforce\nrootfs.tar.gz\n")
      << after.err;
}

}  // namespace
