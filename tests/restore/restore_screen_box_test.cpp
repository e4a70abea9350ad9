// The restore wizard's screen before the restore runs: the countdown, its keys, the decline and
// the refusal of an incompatible image. Runs in a receiver box only.

#include <algorithm>

#include "tests/restore/RestoreFixture.h"

namespace plugin {
namespace {

class RestoreScreen : public RestoreFixture {
 protected:
  void SetUp() override {
    RestoreFixture::SetUp();
    exactClock();
    makeArchive({{"/etc/enigma2/settings", "config.osd.language=de_DE\n"}});
  }
};

TEST_F(RestoreScreen, BothLayoutsHoldEveryWidgetTheScreenRegisters) {
  for (bool hd : {false, true}) {
    FirstUpdate::skin = FirstUpdateLayout(hd);
    auto opened = session_.open<FirstUpdate>();
    ASSERT_TRUE(opened.ok()) << (hd ? "full HD: " : "small: ") << opened.error().message;
    opened.value()->close();
    settle();
  }
}

TEST_F(RestoreScreen, CountsDown35SecondsThenStartsByItself) {
  FirstUpdate& restore = open();
  EXPECT_TRUE(contains(text("text"), std::string("Found Tolvane backup file\n") + kArchive + " ("));
  EXPECT_EQ(text("key_green"), "Continue");
  run(1000);
  EXPECT_EQ(text("key_green"), "Continue(35)");
  run(1000);
  EXPECT_EQ(text("key_green"), "Continue(34)");
  run(32999);
  EXPECT_EQ(restore.paso, -1);
  EXPECT_FALSE(visible("flecha"));
  run(1);
  EXPECT_EQ(restore.paso, 0);
  EXPECT_TRUE(visible("flecha"));
  EXPECT_FALSE(visible("key_red"));
  // The countdown has ended for good: a later second changes the label no more.
  const std::string label = text("key_green");
  run(1000);
  EXPECT_EQ(text("key_green"), label);

  const std::string log = read(kLog);
  EXPECT_TRUE(contains(log,
                       "\n\n******************* x ****************\n"
                       "*********** RESTORE MODE *************\n\n"));
  EXPECT_TRUE(contains(log, "\nBACKUP [/media/hdd/backup/]\nNEW VERSION[7.3.001]\n"));
}

TEST_F(RestoreScreen, YellowBlueAndArrowsStopTheCountdownGreenAndOkStart) {
  struct Case {
    Key stop;
    Key start;
  } cases[] = {{Key::Yellow, Key::Green},
               {Key::Down, Key::Ok},
               {Key::Left, Key::Green},
               {Key::Blue, Key::Ok}};
  for (const Case& c : cases) {
    FirstUpdate& restore = open();
    run(3000);
    press(c.stop);
    EXPECT_EQ(text("key_green"), "Continue");
    run(120000);
    EXPECT_EQ(restore.paso, -1) << keyName(c.stop);
    EXPECT_EQ(text("key_green"), "Continue");
    press(c.start);
    EXPECT_EQ(restore.paso, 0) << keyName(c.start);
    restore.close();
    settle();
  }
}

TEST_F(RestoreScreen, RedYesRenamesTheArchiveResetsTheStickLogsAndCopiesTheLog) {
  leaveUpdateLog();
  open();
  run(2000);
  press(Key::Red);
  MessageBox* box = question();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "Exit without restoring data?");
  EXPECT_EQ(box->getTitle().rfind("Tolvane updates wizard", 0), 0u);
  EXPECT_TRUE(box->selectedAnswer());
  // No timer runs behind the question.
  run(60000);
  EXPECT_EQ(restore_->paso, -1);
  answer(true);

  EXPECT_FALSE(restoreOpen());
  EXPECT_FALSE(exists(kArchive));
  EXPECT_TRUE(exists("/media/hdd/backup/tolvanebackup_tolbox4k.cancel.tar.gz"));
  // The stick no longer flashes the image, and only then does the archive give up its name; the
  // log says so before it is copied.
  expectStickReset();
  const std::string log = read(kLog);
  const std::string end =
      "NEW VERSION[7.3.001]\n->USER CANCELED\n" + kMarkerEntries +
      "->BACKUP RENAMED[/media/hdd/backup/tolvanebackup_tolbox4k.cancel.tar.gz]\n";
  EXPECT_EQ(log.substr(log.size() - std::min(log.size(), end.size())), end) << log;
  EXPECT_EQ(read("/media/hdd/backup/tolvanegraviks.log.bk"), log);
  EXPECT_EQ(read("/etc/enigma2/settings").find("de_DE"), std::string::npos);
  EXPECT_EQ(rebootSignals, 0);
}

// Given a restore log whose "USB[" or "PATH[" value holds a NUL ("/media/..\0" passes for a
// folder under "/media/", but every system call reads it as "/"), that folder is refused and the
// log says why. With a sound "PATH[", the stick is found by it on the devices under "/media/" and
// disarmed there; with a NUL in "PATH[" no folder is looked at, no marker is touched, and the
// archive keeps its name.
TEST_F(RestoreScreen, AStickFolderWithANulByteIsRefused) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string from, to;  // the log entry replaced
    std::string refusal;
    bool disarmed;
  } cases[] = {
      {"in USB[", "-> USB[/media/usb/]", "-> USB[/media/..\0]"s,
       "\n-> USB PATH[/NA/NA/]\n->ERROR [stick folder /media/..\\0tolbox/tb4k holds a control "
       "byte: its markers are left as they are]\n-> USB FOUND[/media/usb/tolbox/tb4k]"
       "\n-> NOFORCE RESTORED\n",
       true},
      {"in PATH[", "-> PATH[tolbox/tb4k]", "-> PATH[..\0/tolbox/tb4k]"s,
       "\n-> USB PATH[/NA/NA/]\n->ERROR [stick folder /media/usb/..\\0/tolbox/tb4k holds a "
       "control byte: its markers are left as they are]\n-> USB NOT FOUND[/media/usb/..\\0/"
       "tolbox/tb4k]\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    leaveUpdateLog();
    std::string log = read(kLog);
    log.replace(log.find(c.from), c.from.size(), c.to);
    write(kLog, log);
    open();
    press(Key::Red);
    answer(true);
    EXPECT_FALSE(restoreOpen());
    log = read(kLog);
    EXPECT_TRUE(contains(log, c.refusal)) << log;
    EXPECT_EQ(exists(std::string(kImageFolder) + "force"), !c.disarmed);
    EXPECT_EQ(exists(std::string(kImageFolder) + "tolvaneforce"), !c.disarmed);
    EXPECT_EQ(exists(kArchive), !c.disarmed);
  }
}

// Given red before the unpack, "no" (or a question closed without the user's answer, which counts
// as "no") keeps the user in the restore as red found it: the stopped countdown waits for green
// or OK, a started restore goes on; nothing is renamed, logged or copied.
TEST_F(RestoreScreen, RedNoBeforeTheUnpackKeepsTheUserInTheRestore) {
  struct Case {
    const char* state;
    bool started;
    int64_t wait;
    int paso;
    bool unanswered;
  } cases[] = {{"countdown", false, 0, -1, false},
               {"countdown, question closed unanswered", false, 0, -1, true},
               {"arrow shown", true, 0, 0, false},
               {"archive shown", true, 1000, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SetUp();
    leaveUpdateLog();
    FirstUpdate& restore = open();
    if (c.started) press(Key::Green);
    run(c.wait);
    ASSERT_EQ(restore.paso, c.paso);
    press(Key::Red);
    if (c.unanswered) {
      MessageBox* box = question();
      ASSERT_NE(box, nullptr);
      box->close();
      settle();
    } else {
      answer(false);
    }
    EXPECT_TRUE(restoreOpen());
    EXPECT_EQ(top<FirstUpdate>(), &restore);
    EXPECT_TRUE(exists(kArchive));
    EXPECT_FALSE(exists("/media/hdd/backup/tolvanebackup_tolbox4k.cancel.tar.gz"));
    EXPECT_FALSE(contains(read(kLog), "USER CANCELED"));
    EXPECT_FALSE(contains(read(kLog), "->Restored["));
    EXPECT_FALSE(exists("/media/hdd/backup/tolvanegraviks.log.bk"));
    if (c.started) {
      // The step that was due runs on.
      run(5000);
      EXPECT_GT(restore.paso, c.paso);
      EXPECT_TRUE(contains(read(kLog), "->Restored["));
    } else {
      // The countdown stays stopped until green starts the restore.
      run(60000);
      EXPECT_EQ(restore.paso, -1);
      EXPECT_EQ(text("key_green"), "Continue");
      press(Key::Red);  // red asks again
      answer(false);
      EXPECT_TRUE(restoreOpen());
      press(Key::Green);
      EXPECT_EQ(restore.paso, 0);
      run(5000);
      EXPECT_TRUE(contains(read(kLog), "->Restored["));
    }
    EXPECT_TRUE(exists(kDone));
    restore.close();
    settle();
    std::filesystem::remove(kDone);
    std::filesystem::remove("/media/hdd/backup/tolvanegraviks.log.bk");
  }
}

TEST_F(RestoreScreen, BothArchiveNamesTheFixedOneIsUsed) {
  makeArchive({{"/etc/enigma2/settings", "x=1\n"}}, "/media/hdd/backup/tolvanebackup.tar.gz");
  open();
  EXPECT_TRUE(contains(text("text"), "/media/hdd/backup/tolvanebackup.tar.gz ("));
  press(Key::Red);
  answer(true);
  EXPECT_TRUE(exists("/media/hdd/backup/tolvanebackup.cancel.tar.gz"));
  EXPECT_TRUE(exists(kArchive));
}

TEST_F(RestoreScreen, AListedImageVersionIsRefusedWithoutTheMarker) {
  write("/etc/image-version", "box_type=tolbox4k\nversion=7.2\nbuild=001\n");
  leaveUpdateLog();
  FirstUpdate& restore = open();
  EXPECT_TRUE(restore.incompatible);
  EXPECT_TRUE(contains(text("text"), "Clean installation is required."));
  EXPECT_EQ(text("key_green"), "Exit");
  EXPECT_FALSE(visible("key_red"));
  const std::string log = read(kLog);
  const size_t refusal = log.find("->VERSION NO COMPATIBLE [7.2.001]\n");
  ASSERT_NE(refusal, std::string::npos);
  EXPECT_LT(refusal, log.find("RESTORE MODE"));
  // The refused image is not flashed again at the next boot.
  expectStickReset();
  EXPECT_TRUE(contains(log, "NEW VERSION[7.2.001]\n" + kMarkerEntries)) << log;
  // The label counts down as on any screen; yellow does nothing; green closes without restoring.
  run(1000);
  EXPECT_EQ(text("key_green"), "Continue(35)");
  press(Key::Yellow);
  EXPECT_TRUE(restoreOpen());
  press(Key::Green);
  EXPECT_FALSE(restoreOpen());
  EXPECT_TRUE(exists(kArchive));
  EXPECT_EQ(read("/etc/enigma2/settings").find("de_DE"), std::string::npos);
  EXPECT_FALSE(contains(read(kLog), "->Restored["));
  EXPECT_EQ(rebootSignals, 0);

  // Red closes a refused screen at once; the restore timer closes one left alone.
  open();
  press(Key::Red);
  EXPECT_EQ(top<MessageBox>(), nullptr);
  EXPECT_FALSE(restoreOpen());
  open();
  run(35000);
  EXPECT_FALSE(restoreOpen());

  // Opened from the update wizard (TEXT three times), the refusal leaves the stick as the wizard
  // just armed it: green then still hands over to the flash.
  write(std::string(kImageFolder) + "force", "");
  write(std::string(kImageFolder) + "tolvaneforce", "tolvaneforce\n");
  const size_t resets = count(read(kLog), "-> USB PATH[");
  EXPECT_TRUE(open(RestoreOpener::UpdateWizard).incompatible);
  press(Key::Green);
  EXPECT_FALSE(restoreOpen());
  EXPECT_TRUE(exists(std::string(kImageFolder) + "force"));
  EXPECT_TRUE(exists(std::string(kImageFolder) + "tolvaneforce"));
  EXPECT_EQ(count(read(kLog), "-> USB PATH["), resets);

  // With the compatibility marker in the backup folder the same image restores.
  write(std::string(kBackup) + "TolvaneGraviks.xml", "");
  EXPECT_FALSE(open().incompatible);
  EXPECT_TRUE(contains(text("text"), "Found Tolvane backup file"));
}

}  // namespace
}  // namespace plugin
