// The restore wizard on a receiver whose USB stick has its write protection on
// (profiles/stuck.profile): its markers can be neither renamed nor removed, so the stick would
// flash the image again. The archive keeps its name, and on every road the user is told to take
// the stick out before the screen closes or the receiver reboots.

#include "frontend/Language.h"
#include "plugin/plugin.h"
#include "tests/restore/RestoreFixture.h"

namespace plugin {
namespace {

const std::string kWarning =
    "The USB stick would install the image again at the next start. Take it out of the receiver "
    "now.\n/media/usb/tolbox/tb4k/force";

class StuckStick : public RestoreFixture {
 protected:
  void SetUp() override {
    RestoreFixture::SetUp();
    makeArchive({{"/etc/enigma2/settings", "config.osd.language=de_DE\n"},
                 {"/etc/plugins", "enigma2-plugin-extensions-tolepg\n"}});
    leaveUpdateLog();  // the stick keeps the markers the profile laid out
  }
  // The warning on top, waiting for the user: no time-out closes it.
  MessageBox* warning() {
    MessageBox* box = question();
    if (!box) return nullptr;
    EXPECT_EQ(box->type(), MessageBox::TYPE_ERROR);
    EXPECT_EQ(box->secondsLeft(), -1);
    run(60000);
    EXPECT_EQ(top<MessageBox>(), box);
    return box;
  }
};

TEST_F(StuckStick, TheArchiveKeepsItsNameAndTheUserIsWarnedBeforeTheReboot) {
  open();
  press(Key::Green);
  answer(false);  // no extra plugins: nothing was left to install
  const std::string folder = "/media/usb/tolbox/tb4k";
  const std::string stuck = "\n->ERROR [" + folder + "/force cannot be moved to " + folder +
                            "/noforce: Read-only file system]\n->ERROR [" + folder +
                            "/force cannot be removed: Read-only file system]";
  const std::string log = read(kLog);
  EXPECT_TRUE(contains(log, std::string("->Restored[") + kArchive +
                                "]\n\n-> INFO[USB:[/media/usb/]\nPATH:[tolbox/tb4k]]"
                                "\n-> USB PATH[" +
                                folder + "]" + stuck + stuck + "\n->ERROR [" + kArchive +
                                " keeps its name: the stick would install the image again]\n"))
      << log;
  EXPECT_FALSE(contains(log, "->BACKUP RENAMED["));
  EXPECT_FALSE(contains(log, "NOFORCE RESTORED"));
  EXPECT_FALSE(contains(log, "RENAMED TO NOFORCE"));
  EXPECT_TRUE(exists(kArchive));
  EXPECT_FALSE(exists(kDone));
  EXPECT_TRUE(exists(folder + "/tolvaneforce"));

  answer(false);  // the closing question: no start wizards
  MessageBox* box = warning();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), kWarning);
  EXPECT_EQ(rebootSignals, 0);
  EXPECT_TRUE(contains(read(kLog), "**** END - REBOOT ****"));
  box->close(true);
  settle();
  EXPECT_EQ(rebootSignals, 1);
  EXPECT_FALSE(restoreOpen());
  // The stick was left in: looked at again, it still flashes, and the archive keeps its name.
  EXPECT_TRUE(exists(kArchive));
  EXPECT_FALSE(exists(kDone));
  EXPECT_FALSE(contains(read(kLog), "->NO FORCE MARKER LEFT["));
}

TEST_F(StuckStick, EveryEarlyEndWarnsBeforeTheScreenCloses) {
  struct Case {
    const char* road;
    std::function<void()> prepare;
    std::function<void()> leave;
  } cases[] = {
      {"declined", [] {},
       [this] {
         press(Key::Red);
         answer(true);
       }},
      {"failed unpack", [] { write(kArchive, "not an archive"); },
       [this] {
         press(Key::Green);
         ASSERT_TRUE(runUntil([this] { return restore_->detenido; }, 10000));
         press(Key::Red);
         answer(true);
       }},
      {"refused image",
       [] { write("/etc/image-version", "box_type=tolbox4k\nversion=7.2\nbuild=001\n"); },
       [this] { press(Key::Green); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    SetUp();
    c.prepare();
    open();
    c.leave();
    MessageBox* box = warning();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), kWarning);
    EXPECT_TRUE(restoreOpen());
    box->close(true);
    settle();
    EXPECT_FALSE(restoreOpen());
    EXPECT_EQ(rebootSignals, 0);
    EXPECT_TRUE(exists(std::string(kImageFolder) + "force"));
    // The stick would flash again: the archive keeps its name, and a cancel name is never given.
    EXPECT_TRUE(exists(kArchive));
    EXPECT_FALSE(exists("/media/hdd/backup/tolvanebackup_tolbox4k.cancel.tar.gz"));
  }
}

// Given the restore running on, red then yes stops it where it stands and ends it as the closing
// does: nothing runs behind the warning (no network or index report carries it on, no question
// opens, no reboot comes), the log holds nothing of the steps after the decline, and the reboot
// follows the warning. The restored archive keeps its name: the stick would flash again.
TEST_F(StuckStick, RedYesStopsTheRestoreWhereItStands) {
  struct Case {
    const char* state;
    std::function<void()> prepare;
    int paso;
    std::function<void()> behindTheWarning;  // what happens while the warning is open
  } cases[] = {
      {"network restart", [] {}, 3, [] {}},
      {"index update that hangs",
       [] {
         write("/etc/network/restart-behaviour", "never");
         write("/srv/feed/faults", read("/srv/feed/faults") + "update hang\n");
       },
       4, [] {}},
      {"index update that ends",
       [] {
         write("/etc/network/restart-behaviour", "never");
         sh("mv /usr/bin/opkg /usr/bin/opkg.real");
         write("/usr/bin/opkg",
               "#!/bin/sh\n"
               "[ \"$1\" = update ] || exec /usr/bin/opkg.real \"$@\"\n"
               "while [ ! -e /tmp/opkg-go ]; do sleep 0.05; done\n"
               "touch /tmp/opkg-ended\n");
         std::filesystem::permissions("/usr/bin/opkg", std::filesystem::perms(0755));
       },
       4,
       [this] {
         write("/tmp/opkg-go", "");
         ASSERT_TRUE(runUntil([] { return exists("/tmp/opkg-ended"); }, 60000));
         // The child runs in real time: a slower clock lets its end report reach the loop.
         MainLoop::instance().setClock(ClockMode::Virtual, 10);
         run(2000);
         MainLoop::instance().setClock(ClockMode::Virtual, 1000);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SetUp();
    c.prepare();
    open();
    press(Key::Green);
    ASSERT_TRUE(runUntil([&] { return restore_->paso == c.paso; }));
    press(Key::Red);
    answer(true);
    MessageBox* box = warning();  // 60 s pass with the warning open
    ASSERT_NE(box, nullptr);
    c.behindTheWarning();
    run(600000);  // past the network's report and cover, and the index update's bound
    EXPECT_EQ(top<MessageBox>(), box);
    EXPECT_EQ(restore_->paso, c.paso);
    EXPECT_EQ(rebootSignals, 0);
    const std::string log = read(kLog);
    const size_t canceled = log.find("->USER CANCELED\n");
    ASSERT_NE(canceled, std::string::npos) << log;
    const std::string after = log.substr(canceled);
    EXPECT_TRUE(contains(after, "\n **** END - REBOOT ****\n")) << after;
    for (const char* step : {"->NET RESTART OK", "INSTALLING", "->WIZARD", "->BACKUP RENAMED["})
      EXPECT_FALSE(contains(after, step)) << step << after;
    EXPECT_TRUE(exists(kArchive));

    box->close(true);
    settle();
    EXPECT_FALSE(restoreOpen());
    EXPECT_EQ(rebootSignals, 1);
    EXPECT_EQ(read(kLog), log);
    EXPECT_TRUE(exists(kArchive));
    EXPECT_FALSE(exists(kDone));
  }
}

// Given a log that puts the stick where it is not mounted now, the write-protected stick is found
// by its image folder on the other devices: the warning names the folder where it is, and the
// archive keeps its name.
TEST_F(StuckStick, AStickMountedElsewhereIsWarnedOfWhereItIs) {
  std::string log = read(kLog);
  log.replace(log.find("USB[/media/usb/]"), 16, "USB[/media/usb3/]");
  write(kLog, log);
  open();
  press(Key::Green);
  answer(false);  // no extra plugins
  answer(false);  // no start wizards
  MessageBox* box = warning();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), kWarning);
  log = read(kLog);
  EXPECT_TRUE(contains(log,
                       "\n-> USB PATH[/media/usb3/tolbox/tb4k]\n-> USB FOUND[/media/usb/"
                       "tolbox/tb4k]\n->ERROR [/media/usb/tolbox/tb4k/force cannot be moved"))
      << log;
  EXPECT_TRUE(contains(log, std::string("->ERROR [") + kArchive +
                                " keeps its name: the stick would install the image again]\n"));
  box->close(true);
  settle();
  EXPECT_EQ(rebootSignals, 1);
  EXPECT_TRUE(exists(kArchive));
  EXPECT_FALSE(exists(kDone));
}

TEST_F(StuckStick, TheWarningIsInSpanishOnASpanishReceiver) {
  config.osd.find<ConfigText>("language")->setValue("es_ES");
  setupTranslation();
  ASSERT_TRUE(startModule().ok());
  open();
  press(Key::Red);
  answer(true);
  MessageBox* box = warning();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(),
            "La memoria USB instalaría la imagen otra vez en el próximo arranque. Retírela ahora "
            "del receptor.\n/media/usb/tolbox/tb4k/force");
}

}  // namespace
}  // namespace plugin
