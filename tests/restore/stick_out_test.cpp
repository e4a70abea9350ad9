// A write-protected stick taken out of the receiver while the warning waits. Nothing inside a
// box can change such a stick, so the box runs from here and the test takes the stick away from
// outside. A stick taken out has not been disarmed: put back, it would flash the image again, so
// the archive keeps its name, on the way to the reboot and on a decline, also when the stick was
// found elsewhere than the log said.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/box/BoxRunner.h"

namespace {

const std::string kRestore = std::string(E2_SOURCE_DIR) + "/tests/restore";
const std::string kArchive = "tolvanebackup_tolbox4k.tar.gz";

TEST(StickTakenOut, AtTheWarningTheArchiveKeepsItsName) {
  struct Case {
    const char* road;
    const char* scenario;
    const char* usb;     // where the log says the stick was
    std::string status;  // how the front end ended
  } cases[] = {
      {"the end of the restore", "stick-out-reboot.scenario", "/media/usb/",
       "front end status 43\n"},
      {"declined", "stick-out-declined.scenario", "/media/usb/", "front end status 0\n"},
      {"found elsewhere", "stick-out-reboot.scenario", "/media/usb3/", "front end status 43\n"},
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
                            kRestore + "/scenarios/" + c.scenario, c.usb});
      const bool waiting = box.waitForOutput("warning open\n");
      ASSERT_TRUE(waiting) << box.finish().err;
      EXPECT_TRUE(std::filesystem::exists(backup + kArchive));
      // The stick comes out: nothing stands at its folder any more.
      std::filesystem::remove_all(dir + "/media/usb/tolbox");
      boxtest::Ran ran = box.finish();
      EXPECT_NE(ran.out.find(c.status), std::string::npos) << ran.out << ran.err;
    }
    EXPECT_TRUE(std::filesystem::exists(backup + kArchive));
    for (const char* retired :
         {"tolvanebackup_tolbox4k.done.tar.gz", "tolvanebackup_tolbox4k.cancel.tar.gz"})
      EXPECT_FALSE(std::filesystem::exists(backup + retired)) << retired;
    const std::string log = boxtest::readFile(backup + "tolvanegraviks.log");
    const std::string stuck = std::string("->ERROR [/media/hdd/backup/") + kArchive +
                              " keeps its name: the stick would install the image again]\n";
    const std::string gone =
        "-> USB NOT FOUND[/media/usb/tolbox/tb4k]\n->ERROR "
        "[/media/hdd/backup/" +
        kArchive +
        " keeps its name: the stick's image folder /media/usb/tolbox/tb4k "
        "was not found, and put back it would install the image again]\n";
    const size_t at = log.find(gone);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_LT(log.find(stuck), at) << log;
    EXPECT_EQ(log.find("->BACKUP RENAMED["), std::string::npos) << log;
    EXPECT_EQ(boxtest::readFile(backup + "tolvanegraviks.log.bk"), log);
  }
}

}  // namespace
