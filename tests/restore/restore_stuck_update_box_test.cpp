// The restore wizard on a receiver whose write-protected USB stick is armed by "force.update"
// alone, "noforce" beside it (profiles/stuckupdate.profile): the receiver's USB update reads
// either marker, so the stick would flash the image again. The archive keeps its name, and the
// warning names "force.update".

#include <functional>

#include "tests/restore/RestoreFixture.h"

namespace plugin {
namespace {

const std::string kMarker = "/media/usb/tolbox/tb4k/force.update";

class StuckUpdateMarker : public RestoreFixture {};

TEST_F(StuckUpdateMarker, TheArchiveKeepsItsNameAndTheWarningNamesTheMarker) {
  struct Case {
    const char* road;
    std::function<void()> leave;  // up to the warning
  } cases[] = {
      {"restored",
       [this] {
         press(Key::Green);
         answer(false);  // no extra plugins: nothing was left to install
         answer(false);  // the closing question: no start wizards
       }},
      {"declined",
       [this] {
         press(Key::Red);
         answer(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    SetUp();
    makeArchive({{"/etc/enigma2/settings", "config.osd.language=de_DE\n"},
                 {"/etc/plugins", "enigma2-plugin-extensions-tolepg\n"}});
    leaveUpdateLog();  // the stick keeps the markers the profile laid out
    open();
    c.leave();
    MessageBox* box = question();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type(), MessageBox::TYPE_ERROR);
    EXPECT_EQ(box->text(),
              "The USB stick would install the image again at the next start. Take it out of "
              "the receiver now.\n" +
                  kMarker);
    const std::string log = read(kLog);
    EXPECT_TRUE(contains(log, "\n->ERROR [" + kMarker + " cannot be moved to " +
                                  "/media/usb/tolbox/tb4k/noforce.update: Read-only file system]"
                                  "\n->ERROR [" +
                                  kMarker + " cannot be removed: Read-only file system]"))
        << log;
    EXPECT_TRUE(contains(log, std::string("\n->ERROR [") + kArchive +
                                  " keeps its name: the stick would install the image again]\n"))
        << log;
    EXPECT_FALSE(contains(log, "->BACKUP RENAMED["));
    EXPECT_TRUE(exists(kArchive));

    box->close(true);
    settle();
    // The stick was left in: it still flashes, and the archive has taken no other name.
    EXPECT_TRUE(exists(kMarker));
    EXPECT_TRUE(exists(kArchive));
    EXPECT_FALSE(exists(kDone));
    EXPECT_FALSE(exists("/media/hdd/backup/tolvanebackup_tolbox4k.cancel.tar.gz"));
  }
}

}  // namespace
}  // namespace plugin
