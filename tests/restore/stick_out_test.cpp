// A write-protected stick taken out of the receiver while the warning waits. Nothing inside a
// box can change such a stick, so the box runs from here and the test takes the stick away from
// outside. With no marker left that would flash, the archive takes the name it was kept from: its
// done name before the reboot, its cancel name when the restore was declined.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/box/BoxRunner.h"

namespace {

const std::string kRestore = std::string(E2_SOURCE_DIR) + "/tests/restore";
const std::string kArchive = "tolvanebackup_tolbox4k.tar.gz";

TEST(StickTakenOut, AtTheWarningTheArchiveTakesTheNameItWasKeptFrom) {
  struct Case {
    const char* road;
    const char* scenario;
    std::string name;    // the archive's name at the end
    std::string status;  // how the front end ended
  } cases[] = {
      {"the end of the restore", "stick-out-reboot.scenario", "tolvanebackup_tolbox4k.done.tar.gz",
       "front end status 43\n"},
      {"declined", "stick-out-declined.scenario", "tolvanebackup_tolbox4k.cancel.tar.gz",
       "front end status 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    boxtest::Scratch scratch;
    const std::string dir = scratch.path() + "/box";
    boxtest::Ran made = boxtest::runBox({"make", kRestore + "/profiles/stuck.profile", dir});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string backup = dir + "/media/hdd/backup/";
    {
      boxtest::LiveBox box({"run", dir, "--", "sh", kRestore + "/scenarios/stick-out.sh",
                            kRestore + "/scenarios/" + c.scenario});
      const bool waiting = box.waitForOutput("warning open\n");
      ASSERT_TRUE(waiting) << box.finish().err;
      // While the stick is in, the archive keeps its name.
      EXPECT_TRUE(std::filesystem::exists(backup + kArchive));
      // The stick comes out: nothing stands at its folder any more.
      std::filesystem::remove_all(dir + "/media/usb/tolbox");
      boxtest::Ran ran = box.finish();
      EXPECT_NE(ran.out.find(c.status), std::string::npos) << ran.out << ran.err;
    }
    EXPECT_TRUE(std::filesystem::exists(backup + c.name));
    EXPECT_FALSE(std::filesystem::exists(backup + kArchive));
    const std::string log = boxtest::readFile(backup + "tolvanegraviks.log");
    const std::string kept = " keeps its name: the stick would install the image again]\n";
    const std::string renamed =
        "->NO FORCE MARKER LEFT[/media/usb/tolbox/tb4k]\n->BACKUP RENAMED[/media/hdd/backup/" +
        c.name + "]\n";
    const size_t at = log.find(renamed);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_LT(log.find(kept), at) << log;
    EXPECT_EQ(boxtest::readFile(backup + "tolvanegraviks.log.bk"), log);
  }
}

}  // namespace
