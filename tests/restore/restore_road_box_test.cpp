// The restore wizard's whole road in a receiver box: the unpack over "/", the network restart, the
// package offer and installation, the closing questions, the settings adjustment, the markers on
// the stick, the log and the forced reboot; and its fault roads.

#include <algorithm>

#include "frontend/Canvas.h"
#include "frontend/Log.h"
#include "frontend/ScreenPainter.h"
#include "restore/markers.h"
#include "tests/restore/RestoreFixture.h"

namespace plugin {
namespace {

// The previous image's settings file, as its front end saved it.
const std::string kOldSettings =
    "config.audio.volume=42\n"
    "config.misc.firstrun=false\n"
    "config.misc.graviks_skin_default=false\n"
    "config.osd.language=de_DE\n"
    "config.skin.display_skin=lcd_gone/skin_display.xml\n"
    "config.skin.primary_skin=TolSkin/skin.xml\n";

const std::string kOldPackages =
    "enigma2-plugin-extensions-tolepg\n"
    "enigma2-plugin-extensions-tolweather\n"
    "enigma2-plugin-drivers-dvb-usb-dib0700\n"
    "x;touch /tmp/owned\n"
    "enigma2-plugin-extensions-brokenfeed\n"
    "enigma2-plugin-extensions-mediabox\n";

class RestoreRoad : public RestoreFixture {
 protected:
  void SetUp() override {
    RestoreFixture::SetUp();
    makeArchive({{"/etc/enigma2/settings", kOldSettings},
                 {"/etc/plugins", kOldPackages},
                 {"/etc/enigma2/userbouquet.fav.tv", "#NAME Favourites\n"},
                 {"/usr/share/enigma2/TolSkin/skin.xml", "<skin/>\n"},
                 {"/usr/share/enigma2/TolSkin/skin.info", "Tolvane skin\n"}});
    leaveUpdateLog();
  }
  void coveredNetwork(const std::string& behaviour, bool reports);
  // The success road with nothing to install, up to the reboot.
  void restoreToTheReboot() {
    runToPackageList();
    press(Key::Red);  // Toggle All: nothing to install
    installAndClose(false, false);
    ASSERT_TRUE(runUntil([] { return rebootSignals > 0; }, 1000));
  }
  // Red, yes during the countdown: the screen closes.
  void decline() {
    press(Key::Red);
    answer(true);
    EXPECT_FALSE(restoreOpen());
  }
  // From the package list: green, the extra-plugins question answered, the closing question.
  void installAndClose(bool extraPlugins, bool wizards) {
    press(Key::Green);
    answer(extraPlugins);
    MessageBox* closing = question();
    ASSERT_NE(closing, nullptr);
    ASSERT_TRUE(contains(closing->text(), "You want to run the installation wizards?"));
    answer(wizards);
  }
  // The session as the front-end program draws it for a scenario, row by row.
  std::vector<std::string> drawn() const {
    Canvas canvas(120, 36);
    paintSession(session_, canvas);
    return canvas.rows();
  }
  static bool drawnRow(const std::vector<std::string>& rows, const std::string& part) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const std::string& row) { return contains(row, part); });
  }
  // Whether an "opkg install" that the loop started still runs in the box.
  static bool installRuns() {
    const std::string install("opkg\0install", 12);
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
      if (read(entry.path().string() + "/cmdline").rfind(install, 0) == 0) return true;
    return false;
  }
};

TEST_F(RestoreRoad, RestoresReinstallsAdjustsResetsTheStickAndReboots) {
  open();
  runToPackageList();
  EXPECT_EQ(read("/etc/enigma2/userbouquet.fav.tv"), "#NAME Favourites\n");
  EXPECT_FALSE(exists(kArchive));
  EXPECT_TRUE(exists(kDone));
  // Restored, the stick disarmed, and only then under its done name.
  expectStickReset();
  EXPECT_TRUE(contains(read(kLog), std::string("->Restored[") + kArchive + "]\n" + kMarkerEntries +
                                       "->BACKUP RENAMED[" + kDone + "]\n->NET RESTART OK\n"));
  // The index update's output is in the front end's log.
  const auto& lines = frontendLogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Downloading file:///srv/feed/Packages."),
            lines.end());
  // Not the installed one, not the tuner driver, not the line that is no package name.
  EXPECT_EQ(offered(), (std::vector<std::string>{"enigma2-plugin-extensions-tolweather",
                                                 "enigma2-plugin-extensions-brokenfeed",
                                                 "enigma2-plugin-extensions-mediabox"}));
  EXPECT_EQ(restore_->list.entries()[0].description, "extensions-tolweather");
  EXPECT_EQ(text("key_red"), "Toggle All");

  press(Key::Green);
  ASSERT_TRUE(runUntil([this] { return top<MessageBox>() != nullptr; }));
  EXPECT_TRUE(exists("/usr/lib/enigma2/python/Plugins/Extensions/tolweather/plugin.py"));
  EXPECT_TRUE(exists("/usr/lib/enigma2/python/Plugins/Extensions/mediabox/plugin.py"));
  EXPECT_EQ(restore_->get<FIFOList>("errors").getItems(),
            (std::vector<std::string>{"ERROR installing extensions-brokenfeed"}));
  EXPECT_TRUE(visible("errors"));
  EXPECT_FALSE(visible("progreso"));
  EXPECT_EQ(restore_->get<ProgressBar>("progreso").getValue(), 100);
  EXPECT_EQ(top<MessageBox>()->text(), "\n\nDo you want to Install Tolvane Extra Plugins?");
  EXPECT_FALSE(top<MessageBox>()->selectedAnswer());
  exactClock();
  answer(false);

  MessageBox* closing = question();
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(closing->text(),
            "No need to run the installation wizards after restoration, but if you wish you can "
            "run after restart.You want to run the installation wizards?");
  EXPECT_FALSE(closing->selectedAnswer());
  // Its countdown stands behind the restore's own title.
  EXPECT_EQ(closing->getTitle(), "Tolvane updates wizard (30)");
  run(1000);
  EXPECT_EQ(closing->getTitle(), "Tolvane updates wizard (29)");
  // Unanswered, it says no after 30 s.
  run(28999);
  EXPECT_EQ(rebootSignals, 0);
  ASSERT_EQ(top<MessageBox>(), closing);
  run(1);
  EXPECT_EQ(rebootSignals, 1);
  settle();
  EXPECT_FALSE(restoreOpen());

  EXPECT_EQ(read("/etc/enigma2/settings.back"), kOldSettings);
  EXPECT_EQ(read("/etc/enigma2/settings"),
            "config.audio.volume=42\n"
            "config.misc.firstrun=false\n"
            "# config.misc.graviks_skin_default=false\n"
            "config.osd.language=en_GB\n"
            "# config.skin.old_display_skin=lcd_gone/skin_display.xml\n"
            "config.skin.primary_skin=TolSkin/skin.xml\n");
  expectStickReset();
  EXPECT_FALSE(exists("/tmp/owned"));

  const std::string log = read(kLog);
  for (const std::string& entry : {
           std::string("->NET RESTART OK\n"),
           std::string("->PACKAGE NAME REFUSED[x;touch /tmp/owned]\n"),
           std::string("\n **** INSTALLING PLUGINS ****\n"
                       " Installing enigma2-plugin-extensions-tolweather\n"
                       " Installing enigma2-plugin-extensions-brokenfeed\n"
                       " ERROR Installing enigma2-plugin-extensions-brokenfeed\n"
                       " Installing enigma2-plugin-extensions-mediabox\n"
                       " **** PLUGINS INSTALLED ****\n"),
           std::string("->WIZARD DISABLED\n->SETTINGS file UPDATED\n"
                       "\n **** END - REBOOT ****\n\n"),
       })
    EXPECT_TRUE(contains(log, entry)) << entry;
  // The closing does not reset the markers a second time.
  EXPECT_EQ(count(log, "-> USB PATH["), 1u);
  EXPECT_EQ(read("/media/hdd/backup/tolvanegraviks.log.bk"), log);
}

TEST_F(RestoreRoad, TheClosingAnswerDecidesTheStartWizards) {
  struct Case {
    bool wizards;
    const char* firstrun;
    const char* entry;
  } cases[] = {{true, "config.misc.firstrun=true\n", "->WIZARD ENABLED\n"},
               {false, "config.misc.firstrun=false\n", "->WIZARD DISABLED\n"}};
  for (const Case& c : cases) {
    SetUp();
    open();
    runToPackageList();
    press(Key::Red);  // Toggle All: nothing to install
    installAndClose(false, c.wizards);
    ASSERT_TRUE(runUntil([] { return rebootSignals > 0; }, 1000));
    EXPECT_TRUE(contains(read("/etc/enigma2/settings"), c.firstrun)) << c.entry;
    EXPECT_TRUE(contains(read(kLog), c.entry));
    EXPECT_FALSE(contains(read(kLog), "INSTALLING PLUGINS"));
    settle();
  }
}

TEST_F(RestoreRoad, SelectionKeysChooseWhatIsInstalled) {
  open();
  runToPackageList();
  press(Key::Ok);    // tolweather off
  press(Key::Down);  // the cursor moves; the list keeps its marks
  press(Key::Ok);    // brokenfeed off
  press(Key::Green);
  ASSERT_TRUE(runUntil([this] { return top<MessageBox>() != nullptr; }));
  EXPECT_TRUE(exists("/usr/lib/enigma2/python/Plugins/Extensions/mediabox/plugin.py"));
  EXPECT_FALSE(exists("/usr/lib/enigma2/python/Plugins/Extensions/tolweather/plugin.py"));
  EXPECT_FALSE(contains(read(kLog), "brokenfeed"));
  // Nothing failed: no error list at the end.
  EXPECT_FALSE(visible("errors"));
}

// Given two packages, the last failing to install: its failure comes with the loop's end, and its
// line stays on screen through the closing, below the completion text, in both layouts.
TEST_F(RestoreRoad, AFailedLastPackageStaysListedThroughTheClosing) {
  struct Case {
    bool hd;
    const char* first;  // a package that installs
  } cases[] = {{false, "tolweather"}, {true, "mediabox"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hd ? "full HD" : "small");
    SetUp();
    makeArchive({{"/etc/enigma2/settings", kOldSettings},
                 {"/etc/plugins", std::string("enigma2-plugin-extensions-") + c.first +
                                      "\nenigma2-plugin-extensions-brokenfeed\n"}});
    FirstUpdate::skin = FirstUpdateLayout(c.hd);
    open();
    runToPackageList();
    ASSERT_EQ(offered().size(), 2u);
    press(Key::Green);
    MessageBox* extra = question();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->text(), "\n\nDo you want to Install Tolvane Extra Plugins?");
    EXPECT_EQ(restore_->get<FIFOList>("errors").getItems(),
              (std::vector<std::string>{"ERROR installing extensions-brokenfeed"}));
    EXPECT_TRUE(visible("errors"));
    EXPECT_TRUE(contains(read(kLog),
                         " Installing enigma2-plugin-extensions-brokenfeed\n"
                         " ERROR Installing enigma2-plugin-extensions-brokenfeed\n"
                         " **** PLUGINS INSTALLED ****\n"));
    answer(false);
    // The completion text and the error line, neither drawn over the other.
    const auto rows = drawn();
    EXPECT_TRUE(drawnRow(rows, "Completed. Sytem will be restarted...."));
    EXPECT_TRUE(drawnRow(rows, "ERROR installing extensions-brokenfeed"));
    MessageBox* closing = question();
    ASSERT_NE(closing, nullptr);
    EXPECT_TRUE(contains(closing->text(), "You want to run the installation wizards?"));
    EXPECT_TRUE(visible("errors"));
    answer(false);
    ASSERT_TRUE(runUntil([] { return rebootSignals > 0; }, 1000));
    settle();
  }
}

// Given three packages, the first and the last hanging: Exit skips each where it hangs, the last
// one too; each skip is listed and logged once, the hanging child is stopped, and the closing
// follows. A late report of the package skipped last carries nothing on.
TEST_F(RestoreRoad, ExitSkipsAHangingPackageTheLastOneToo) {
  makeArchive({{"/etc/enigma2/settings", kOldSettings},
               {"/etc/plugins",
                "enigma2-plugin-extensions-stuck\n"
                "enigma2-plugin-extensions-tolweather\n"
                "enigma2-plugin-extensions-stucktoo\n"}});
  open();
  runToPackageList();
  press(Key::Exit);  // nothing to skip yet
  EXPECT_FALSE(restore_->installing);
  press(Key::Green);
  EXPECT_EQ(text("percent"), "33%");
  run(5000);
  EXPECT_EQ(restore_->ipkindex, 0);
  press(Key::Exit);
  ASSERT_TRUE(runUntil([this] { return restore_->ipkindex == 2; }));
  EXPECT_TRUE(exists("/usr/lib/enigma2/python/Plugins/Extensions/tolweather/plugin.py"));
  EXPECT_EQ(text("percent"), "100%");
  // The last one hangs until Exit.
  run(5000);
  EXPECT_EQ(top<MessageBox>(), nullptr);
  EXPECT_TRUE(installRuns());
  press(Key::Exit);
  MessageBox* extra = question();
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->text(), "\n\nDo you want to Install Tolvane Extra Plugins?");
  EXPECT_FALSE(restore_->installing);
  EXPECT_FALSE(installRuns());
  EXPECT_EQ(restore_->get<FIFOList>("errors").getItems(),
            (std::vector<std::string>{"ERROR installing extensions-stuck",
                                      "ERROR installing extensions-stucktoo"}));
  EXPECT_TRUE(visible("errors"));

  // As a component that also reports the stopped command's end would give them.
  restore_->ipkgCallback(IpkgComponent::EVENT_ERROR, "stopped");
  restore_->ipkgCallback(IpkgComponent::EVENT_DONE);
  settle();
  EXPECT_EQ(top<MessageBox>(), extra);
  const std::string log = read(kLog);
  EXPECT_TRUE(contains(log,
                       " Installing enigma2-plugin-extensions-stuck\n"
                       " ERROR Installing enigma2-plugin-extensions-stuck\n"
                       " Installing enigma2-plugin-extensions-tolweather\n"
                       " Installing enigma2-plugin-extensions-stucktoo\n"
                       " ERROR Installing enigma2-plugin-extensions-stucktoo\n"
                       " **** PLUGINS INSTALLED ****\n"))
      << log;
  EXPECT_EQ(count(log, " ERROR Installing enigma2-plugin-extensions-stucktoo"), 1u);
  EXPECT_EQ(count(log, " **** PLUGINS INSTALLED ****"), 1u);
  EXPECT_EQ(restore_->get<FIFOList>("errors").getItems().size(), 2u);

  answer(false);
  MessageBox* closing = question();
  ASSERT_NE(closing, nullptr);
  EXPECT_TRUE(contains(closing->text(), "You want to run the installation wizards?"));
  answer(false);
  ASSERT_TRUE(runUntil([] { return rebootSignals > 0; }, 1000));
  EXPECT_TRUE(contains(read(kLog), "->WIZARD DISABLED\n"));
}

// The network restart behaving as `behaviour` says: the 120 s cover carries the machine on to the
// package list, and nothing after it changes the list: a late report is logged and starts nothing.
void RestoreRoad::coveredNetwork(const std::string& behaviour, bool reports) {
  write("/etc/network/restart-behaviour", behaviour);
  open();
  press(Key::Green);
  ASSERT_TRUE(runUntil([this] { return restore_->paso == 3; }));
  run(100000);
  EXPECT_EQ(restore_->paso, 3);
  ASSERT_TRUE(runUntil([this] { return restore_->paso == 5; }, 30000));
  ASSERT_TRUE(visible("list"));
  run(60000);  // past the late report, when there is one
  EXPECT_EQ(restore_->paso, 5);
  EXPECT_FALSE(restore_->installing);
  EXPECT_EQ(top<MessageBox>(), nullptr);
  EXPECT_EQ(count(read(kLog), "->NET RESTART OK\n"), reports ? 1u : 0u);
}

TEST_F(RestoreRoad, ANetworkThatNeverReportsIsCovered) {
  coveredNetwork("never", false);
}

TEST_F(RestoreRoad, ALateNetworkReportIsLoggedAndStartsNothing) {
  coveredNetwork("reports-after 130000", true);
}

// Given a feed whose index update never ends, the update is stopped 300 s after it started, the
// stop is logged, and the offer follows as after a failed update.
TEST_F(RestoreRoad, AHangingIndexUpdateIsStoppedAfter300Seconds) {
  write("/srv/feed/faults", read("/srv/feed/faults") + "update hang\n");
  write("/etc/network/restart-behaviour", "never");
  exactClock();
  open();
  press(Key::Green);
  run(1000 + 2000 + 1000);  // the arrow, the archive shown, the unpack
  ASSERT_EQ(restore_->paso, 3);
  run(120000);  // the network's cover: the update starts
  ASSERT_EQ(restore_->paso, 4);
  run(299999);
  EXPECT_FALSE(contains(read(kLog), "->ERROR ["));
  EXPECT_EQ(restore_->paso, 4);
  run(1);
  EXPECT_TRUE(contains(read(kLog), "->ERROR [opkg update did not end within 300 s: stopped]\n"));
  run(3000);
  EXPECT_EQ(restore_->paso, 5);
  EXPECT_TRUE(visible("list"));
}

// Given an index update that notes a SIGTERM and goes on until it is killed, the stop asks it to
// end first; its end report, which comes only at the SIGKILL after the grace, carries nothing on:
// the offer waits for the user.
TEST_F(RestoreRoad, AStoppedIndexUpdateIsAskedToEndFirstAndItsEndReportCarriesNothingOn) {
  write("/etc/network/restart-behaviour", "never");
  sh("mv /usr/bin/opkg /usr/bin/opkg.real");
  write("/usr/bin/opkg",
        "#!/bin/sh\n"
        "[ \"$1\" = update ] || exec /usr/bin/opkg.real \"$@\"\n"
        "trap 'echo TERM >> /tmp/opkg-signals' TERM\n"
        "touch /tmp/opkg-started\n"
        "while :; do sleep 1 & wait $!; done\n");
  std::filesystem::permissions("/usr/bin/opkg", std::filesystem::perms(0755));
  open();
  press(Key::Green);
  ASSERT_TRUE(runUntil([this] { return restore_->paso == 4 && exists("/tmp/opkg-started"); }));
  // Up to the stop, well within the grace that follows it.
  exactClock();
  ASSERT_TRUE(runUntil(
      [] {
        return contains(read(kLog), "->ERROR [opkg update did not end within 300 s: stopped]");
      },
      300000));
  // The child runs in real time: a real clock lets it take the signal within the grace.
  MainLoop::instance().setClock(ClockMode::Virtual, 10);
  EXPECT_TRUE(runUntil([] { return exists("/tmp/opkg-signals"); }, 2000));
  ASSERT_TRUE(runUntil([this] { return restore_->paso == 5; }, 10000));
  run(30000);  // past the kill and its end report
  EXPECT_EQ(read("/tmp/opkg-signals"), "TERM\n");
  EXPECT_EQ(restore_->paso, 5);
  EXPECT_FALSE(restore_->installing);
  EXPECT_TRUE(visible("list"));
}

// Given a folder where a marker's "no" form would go, the marker is removed instead: the log tells
// the failed move and the removal, claims no rename, and the archive then takes its done name.
TEST_F(RestoreRoad, AMarkerThatCannotTakeItsNoNameIsRemoved) {
  const std::string folder = "/media/usb/tolbox/tb4k";
  struct Case {
    std::vector<std::string> files;
    const char* blocked;  // the folder in the marker's way
    std::string entries;
    std::vector<std::string> left;
  } cases[] = {
      {{"force", "tolvaneforce"},
       "noforce",
       "\n->ERROR [" + folder + "/force cannot be moved to " + folder +
           "/noforce: Is a directory]\n-> MARKER REMOVED[" + folder + "/force]\n",
       {}},
      {{"force.update"},
       "noforce.update",
       "\n->ERROR [" + folder + "/force.update cannot be moved to " + folder +
           "/noforce.update: Is a directory]\n-> MARKER REMOVED[" + folder + "/force.update]\n",
       {}},
  };
  for (const Case& c : cases) {
    SetUp();
    std::filesystem::remove_all(kImageFolder);
    std::filesystem::create_directories(kImageFolder);
    for (const std::string& name : c.files) write(std::string(kImageFolder) + name, "");
    std::filesystem::create_directories(std::string(kImageFolder) + c.blocked + "/kept");
    open();
    runToPackageList();
    const std::string log = read(kLog);
    EXPECT_TRUE(contains(log, std::string("->Restored[") + kArchive +
                                  "]\n\n-> INFO[USB:[/media/usb/]\nPATH:[tolbox/tb4k]]"
                                  "\n-> USB PATH[" +
                                  folder + "]" + c.entries + "->BACKUP RENAMED[" + kDone + "]\n"))
        << log;
    EXPECT_FALSE(contains(log, "RESTORED")) << log;
    EXPECT_FALSE(contains(log, "RENAMED TO NOFORCE")) << log;
    for (const char* name : {"force", "force.update", "tolvaneforce"})
      EXPECT_FALSE(exists(std::string(kImageFolder) + name)) << name;
    EXPECT_TRUE(exists(std::string(kImageFolder) + c.blocked + "/kept"));
    EXPECT_TRUE(exists(kDone));
    settle();
  }
}

// Given a done name that is taken by a folder, the archive keeps its name: the log says why and
// never claims the rename; the stick, disarmed before the rename, stays so, and the closing does
// not reset it again.
TEST_F(RestoreRoad, AFailedRenameIsLoggedAsAnErrorOnly) {
  std::filesystem::create_directories(std::string(kDone) + "/taken");
  open();
  runToPackageList();
  EXPECT_TRUE(exists(kArchive));
  std::string log = read(kLog);
  EXPECT_FALSE(contains(log, "->BACKUP RENAMED[")) << log;
  EXPECT_TRUE(contains(log, std::string("->Restored[") + kArchive + "]\n" + kMarkerEntries +
                                "->ERROR [" + kArchive + ": "))
      << log;
  expectStickReset();
  press(Key::Red);  // Toggle All: nothing to install
  installAndClose(false, false);
  ASSERT_TRUE(runUntil([] { return rebootSignals > 0; }, 1000));
  expectStickReset();
  EXPECT_EQ(count(read(kLog), "-> USB PATH["), 1u);
}

// The copy of the settings taken before the closing edits has the settings file's own mode, also
// over an older copy that had another.
TEST_F(RestoreRoad, TheSettingsCopyKeepsTheSettingsMode) {
  struct Case {
    std::filesystem::perms settings;
    bool olderCopy;
  } cases[] = {{std::filesystem::perms(0600), false}, {std::filesystem::perms(0640), true}};
  for (const Case& c : cases) {
    SetUp();
    std::filesystem::remove("/etc/enigma2/settings.back");
    if (c.olderCopy) {
      write("/etc/enigma2/settings.back", "old copy\n");
      std::filesystem::permissions("/etc/enigma2/settings.back", std::filesystem::perms(0644));
    }
    open();
    runToPackageList();
    std::filesystem::permissions("/etc/enigma2/settings", c.settings);
    press(Key::Red);  // Toggle All: nothing to install
    installAndClose(false, false);
    ASSERT_TRUE(runUntil([] { return rebootSignals > 0; }, 1000));
    const auto mode = [](const char* path) {
      return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    };
    EXPECT_EQ(mode("/etc/enigma2/settings.back"), c.settings) << c.olderCopy;
    EXPECT_EQ(mode("/etc/enigma2/settings"), c.settings) << c.olderCopy;
    EXPECT_EQ(read("/etc/enigma2/settings.back"), kOldSettings);
    settle();
  }
}

// Given a new image that keeps the softcam's folder behind a link and an archive holding that
// folder as a real one: the unpack writes through the image's link and leaves it a link, so that
// the softcam finds the image's files and the restored ones in one folder.
TEST_F(RestoreRoad, AFolderOfTheArchiveIsWrittenThroughTheImagesLinkToIt) {
  const std::string server = "[reader]\nlabel = card\n";
  makeArchive({{"/etc/enigma2/settings", kOldSettings},
               {"/etc/plugins", kOldPackages},
               {"/etc/tuxbox/config/oscam.server", server}});
  sh("mkdir -p /var/keys");
  write("/var/keys/SoftCam.Key", "F 00000000 00 0011223344556677\n");
  sh("rm -rf /etc/tuxbox/config && mkdir -p /etc/tuxbox && ln -s /var/keys /etc/tuxbox/config");
  open();
  runToPackageList();
  ASSERT_TRUE(std::filesystem::is_symlink("/etc/tuxbox/config"));
  EXPECT_EQ(std::filesystem::read_symlink("/etc/tuxbox/config"), "/var/keys");
  EXPECT_EQ(read("/var/keys/oscam.server"), server);
  EXPECT_EQ(read("/var/keys/SoftCam.Key"), "F 00000000 00 0011223344556677\n");
  EXPECT_TRUE(contains(read(kLog), std::string("->Restored[") + kArchive + "]\n"));
}

TEST_F(RestoreRoad, RedNoAfterTheUnpackLetsTheRestoreGoOn) {
  open();
  press(Key::Green);
  ASSERT_TRUE(runUntil([this] { return restore_->paso == 3; }));
  press(Key::Red);
  run(60000);
  EXPECT_EQ(restore_->paso, 3);
  answer(false);
  ASSERT_TRUE(runUntil([this] { return restore_->paso == 5; }, 30000));
  EXPECT_TRUE(restoreOpen());
  EXPECT_TRUE(visible("list"));
}

// Given the archive unpacked over "/", red then yes stops the restore and ends it as the closing
// does, without its question: the settings adjusted, the end entries, the log copied, the
// reboot. The front end never gets to save its settings over the restored ones, and the restored
// archive keeps its done name.
TEST_F(RestoreRoad, RedYesAfterTheUnpackEndsInTheClosingsReboot) {
  struct Case {
    const char* state;
    int paso;
  } cases[] = {{"just after the unpack", 2}, {"network restart", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SetUp();
    std::filesystem::remove(kDone);
    open();
    press(Key::Green);
    ASSERT_TRUE(runUntil([&] { return restore_->paso == c.paso; }));
    press(Key::Red);
    answer(true);
    // No question opens on the way: the receiver restarts.
    ASSERT_TRUE(runUntil([] { return rebootSignals > 0; }, 5000));
    EXPECT_EQ(top<MessageBox>(), nullptr);
    EXPECT_FALSE(restoreOpen());
    const std::string settings = read("/etc/enigma2/settings");
    EXPECT_TRUE(contains(settings, "config.audio.volume=42\n")) << settings;
    EXPECT_TRUE(contains(settings, "config.skin.primary_skin=TolSkin/skin.xml\n")) << settings;
    EXPECT_TRUE(exists(kDone));
    EXPECT_FALSE(exists(kArchive));
    expectStickReset();
    const std::string log = read(kLog);
    const size_t restored = log.find("->Restored[");
    const size_t canceled = log.find("->USER CANCELED\n");
    const size_t end = log.find("->SETTINGS file UPDATED\n\n **** END - REBOOT ****\n");
    ASSERT_NE(restored, std::string::npos) << log;
    EXPECT_LT(restored, canceled) << log;
    EXPECT_LT(canceled, end) << log;
    EXPECT_NE(end, std::string::npos) << log;
    EXPECT_EQ(count(log, "-> USB PATH["), 1u);
    EXPECT_EQ(read("/media/hdd/backup/tolvanegraviks.log.bk"), log);
    rebootSignals = 0;
  }
}

// Given both archive names in the backup folder, when the fixed one has been unpacked and the user
// then leaves with "yes", the per-box archive is the one the restore would now use: it gets its
// cancel name, so that the declined restore is not offered again.
TEST_F(RestoreRoad, RedYesAfterTheUnpackCancelsTheArchiveThatIsLeft) {
  makeArchive({{"/etc/enigma2/settings", kOldSettings}}, "/media/hdd/backup/tolvanebackup.tar.gz");
  open();
  press(Key::Green);
  ASSERT_TRUE(runUntil([this] { return restore_->paso == 3; }));
  press(Key::Red);
  answer(true);
  ASSERT_TRUE(runUntil([] { return rebootSignals > 0; }, 5000));
  EXPECT_FALSE(restoreOpen());
  EXPECT_TRUE(exists("/media/hdd/backup/tolvanebackup.done.tar.gz"));
  EXPECT_FALSE(exists(kArchive));
  EXPECT_TRUE(exists("/media/hdd/backup/tolvanebackup_tolbox4k.cancel.tar.gz"));
  const std::string log = read(kLog);
  EXPECT_TRUE(contains(log,
                       "->USER CANCELED\n->BACKUP RENAMED[/media/hdd/backup/"
                       "tolvanebackup_tolbox4k.cancel.tar.gz]\n"))
      << log;
  EXPECT_EQ(read("/media/hdd/backup/tolvanegraviks.log.bk"), log);
  // The markers were reset after the unpack, and only then.
  expectStickReset();
  EXPECT_EQ(count(log, "-> USB PATH["), 1u);
}

TEST_F(RestoreRoad, ABrokenArchiveIsNeverUnpackedNorReportedRestored) {
  const std::string settingsBefore = read("/etc/enigma2/settings");
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;
  } cases[] = {
      {"truncated",
       [] {
         const std::string whole = read(kArchive);
         write(kArchive, whole.substr(0, whole.size() / 2));
       },
       ": cannot be read"},
      {"parent member",
       [] {
         sh("mkdir -p /tmp/old/sub && echo outside > /tmp/outside && cd /tmp/old && "
            "tar -czPf '" +
            std::string(kArchive) + "' etc ../outside && rm /tmp/outside");
       },
       ": unsafe member: ../outside"},
  };
  for (const Case& c : cases) {
    SetUp();
    std::filesystem::remove("/media/hdd/backup/tolvanebackup_tolbox4k.cancel.tar.gz");
    c.make();
    open();
    press(Key::Green);
    ASSERT_TRUE(runUntil([this] { return restore_->detenido; }, 10000)) << c.name;
    run(300000);
    EXPECT_EQ(restore_->paso, 1) << c.name;
    EXPECT_EQ(read("/etc/enigma2/settings"), settingsBefore) << c.name;
    EXPECT_FALSE(exists("/outside")) << c.name;
    EXPECT_TRUE(exists(kArchive)) << c.name;
    const std::string log = read(kLog);
    EXPECT_FALSE(contains(log, "->Restored[")) << c.name;
    EXPECT_TRUE(
        contains(log, std::string("->ERROR [ERROR restoring backup file: ") + kArchive + c.reason))
        << c.name;
    EXPECT_TRUE(contains(text("text"), c.reason)) << c.name;
    EXPECT_TRUE(visible("key_red"));

    // Red asks; "yes" retires the archive under its cancel name (its bytes kept there) and
    // resets the stick, so that the same image is not flashed again; no reboot follows.
    press(Key::Red);
    answer(true);
    EXPECT_FALSE(restoreOpen());
    EXPECT_FALSE(exists(kArchive)) << c.name;
    EXPECT_TRUE(exists("/media/hdd/backup/tolvanebackup_tolbox4k.cancel.tar.gz")) << c.name;
    expectStickReset();
    const std::string left = read(kLog);
    EXPECT_TRUE(contains(left, "->USER CANCELED\n" + kMarkerEntries)) << c.name;
    EXPECT_FALSE(contains(left, "->Restored[")) << c.name;
    EXPECT_EQ(read("/media/hdd/backup/tolvanegraviks.log.bk"), left) << c.name;
    EXPECT_EQ(rebootSignals, 0);
  }
}

// Given a restore log that names no stick ("PATH[NO_USB]"), the marker step has nothing to disarm:
// no error is logged on the success road and the archive takes its done name.
TEST_F(RestoreRoad, ALogNamingNoStickHasNothingToDisarm) {
  std::string log = read(kLog);
  log.replace(log.find("PATH[tolbox/tb4k]"), 17, "PATH[NO_USB]");
  write(kLog, log);
  open();
  restoreToTheReboot();
  EXPECT_TRUE(exists(kDone));
  EXPECT_FALSE(exists(kArchive));
  log = read(kLog);
  EXPECT_TRUE(contains(
      log, std::string("\n-> USB PATH[/media/usb/NO_USB]\n->BACKUP RENAMED[") + kDone + "]\n"))
      << log;
  EXPECT_FALSE(contains(log, "->ERROR [")) << log;
}

// Given the stick taken out after the flash, its image folder is found nowhere: it has not been
// disarmed, so on every road the archive keeps its name, and the log names the folder and says
// why. Put back, the stick flashes again, and the restore is there to be run again in full.
TEST_F(RestoreRoad, AStickThatIsNotThereKeepsTheArchivesName) {
  struct Case {
    const char* road;
    std::function<void()> run;
  } cases[] = {
      {"success", [this] { restoreToTheReboot(); }},
      {"declined", [this] { decline(); }},
  };
  const std::string folder = "/media/usb/tolbox/tb4k";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    SetUp();
    std::filesystem::remove(kDone);
    rebootSignals = 0;
    sh("rm -rf /tmp/stick && mv /media/usb/tolbox /tmp/stick");
    open();
    c.run();
    EXPECT_TRUE(exists(kArchive));
    EXPECT_FALSE(exists(kDone));
    EXPECT_FALSE(exists("/media/hdd/backup/tolvanebackup_tolbox4k.cancel.tar.gz"));
    const std::string log = read(kLog);
    EXPECT_TRUE(contains(log, "\n-> USB PATH[" + folder + "]\n-> USB NOT FOUND[" + folder + "]\n"))
        << log;
    EXPECT_TRUE(contains(log, std::string("->ERROR [") + kArchive +
                                  " keeps its name: the stick's image folder " + folder +
                                  " was not found, and put back it would install the image "
                                  "again]\n"))
        << log;
    EXPECT_FALSE(contains(log, "->BACKUP RENAMED["));
    // Put back, it would flash again: the archive is there for the restore that follows.
    sh("mv /tmp/stick /media/usb/tolbox");
    EXPECT_EQ(armingMarkers(folder), folder + "/force");
  }
}

// Given the stick mounted elsewhere at the first start than the update wizard saw it (another
// device order, other mount rules), it is found by its image folder on the devices under
// "/media/" and disarmed there, on the success road and on a decline.
TEST_F(RestoreRoad, AStickMountedElsewhereIsFoundAndDisarmedThere) {
  struct Case {
    const char* road;
    bool forceUpdate;
    std::function<void()> run;
    const char* name;  // the archive's name at the end
  } cases[] = {
      {"success", false, [this] { restoreToTheReboot(); }, kDone},
      {"success with force.update", true, [this] { restoreToTheReboot(); }, kDone},
      {"declined", false, [this] { decline(); },
       "/media/hdd/backup/tolvanebackup_tolbox4k.cancel.tar.gz"},
  };
  const std::string there = "/media/usb2/tolbox/tb4k";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    SetUp();
    std::filesystem::remove(kDone);
    std::filesystem::remove("/media/hdd/backup/tolvanebackup_tolbox4k.cancel.tar.gz");
    rebootSignals = 0;
    sh("rm -rf /media/usb2 && mkdir -p /media/usb2/tolbox && mv /media/usb/tolbox/tb4k " + there);
    if (c.forceUpdate) write(there + "/force.update", "");
    open();
    c.run();
    EXPECT_TRUE(exists(c.name));
    EXPECT_FALSE(exists(kArchive));
    for (const char* marker : {"force", "force.update", "tolvaneforce"})
      EXPECT_FALSE(exists(there + "/" + marker)) << marker;
    EXPECT_TRUE(exists(there + "/noforce"));
    EXPECT_EQ(exists(there + "/noforce.update"), c.forceUpdate);
    EXPECT_FALSE(exists(kImageFolder));
    const std::string log = read(kLog);
    EXPECT_TRUE(contains(log, "\n-> USB PATH[/media/usb/tolbox/tb4k]\n-> USB FOUND[" + there +
                                  "]\n-> NOFORCE RESTORED"))
        << log;
    EXPECT_TRUE(contains(log, std::string("->BACKUP RENAMED[") + c.name + "]\n")) << log;
    EXPECT_FALSE(contains(log, "->ERROR [")) << log;
    sh("rm -rf /media/usb2 && mkdir -p " + std::string(kImageFolder));
  }
}

TEST_F(RestoreRoad, MissingSettingsAndAnAbsentControlPanelStillReachTheReboot) {
  makeArchive({{"/etc/plugins", "enigma2-plugin-extensions-tolepg\n"}});
  std::filesystem::remove("/etc/enigma2/settings");
  std::filesystem::remove_all("/usr/lib/enigma2/python/Plugins/Extensions/TolvanePlug");
  open();
  press(Key::Green);
  // Nothing to offer: the extra-plugins question, answered yes, finds no panel.
  answer(true);
  MessageBox* closing = question();
  ASSERT_NE(closing, nullptr);
  EXPECT_TRUE(contains(closing->text(), "You want to run the installation wizards?"));
  answer(true);
  ASSERT_TRUE(runUntil([] { return rebootSignals > 0; }, 1000));
  EXPECT_FALSE(exists("/etc/enigma2/settings"));
  EXPECT_TRUE(exists(std::string(kImageFolder) + "noforce"));
  const std::string log = read(kLog);
  EXPECT_TRUE(contains(log, "->ERROR [No module named Plugins.Extensions.TolvanePlug.plugin"));
  EXPECT_TRUE(contains(log,
                       "->WIZARD ENABLED\n->ERROR [/etc/enigma2/settings: no such file]\n"
                       "->ERROR [/etc/enigma2/settings: no such file]\n"));
  EXPECT_FALSE(contains(log, "SETTINGS file UPDATED"));
  EXPECT_TRUE(contains(log, "\n **** END - REBOOT ****\n"));
}

TEST_F(RestoreRoad, TheForceMarkerOffersEveryPackageAndThePanelLeadsOnToTheReboot) {
  write("/etc/forzar-tolvane.info", "");
  open();
  runToPackageList();
  EXPECT_EQ(offered(),
            (std::vector<std::string>{
                "enigma2-plugin-extensions-tolepg", "enigma2-plugin-extensions-tolweather",
                "enigma2-plugin-extensions-brokenfeed", "enigma2-plugin-extensions-mediabox"}));
  press(Key::Red);  // Toggle All: nothing to install
  press(Key::Green);
  EXPECT_FALSE(visible("progreso"));
  answer(true);
  ASSERT_TRUE(runUntil(
      [this] { return session_.current() && session_.current()->screenName() == "TolvanePlug"; }));
  // The restore waits while the panel is open, and goes on when it closes.
  run(60000);
  EXPECT_EQ(restore_->paso, 5);
  press(Key::Exit);
  ASSERT_TRUE(runUntil([this] { return session_.current() == restore_; }));
  MessageBox* closing = question();
  ASSERT_NE(closing, nullptr);
  EXPECT_TRUE(contains(closing->text(), "You want to run the installation wizards?"));
  answer(false);
  ASSERT_TRUE(runUntil([] { return rebootSignals > 0; }, 1000));
}

}  // namespace
}  // namespace plugin
