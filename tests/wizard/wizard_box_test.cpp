// The update wizard walked with its keys on a receiver with a hard disk and a USB stick (both with
// a block device), run inside a receiver box: the pages, the backup, the image on the stick, the
// markers and the hand-over roads.

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "frontend/Button.h"
#include "frontend/ScrollLabel.h"
#include "helpers/runners.h"
#include "helpers/storage.h"
#include "helpers/strings.h"
#include "tests/wizard/WizardFixture.h"

namespace plugin {
namespace {

const std::string kArchive = "/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz";
const std::string kLog = "/media/hdd/backup/tolvanegraviks.log";
const std::string kImageFolder = "/media/usb/tolbox/tb4k";
const std::string kFlashOnline =
    "/usr/lib/enigma2/python/Plugins/SystemPlugins/SoftwareManager/Flash_online.so";

class Wizard : public WizardFixture {
 protected:
  // From here on every tar the wizard runs is noted in "/tmp/tar-calls" ("tar " + its arguments),
  // each followed by the mode of the backup folder's files it names that exist when it starts.
  static void recordTarCalls() {
    sh("mkdir -p /usr/local/bin");
    write("/usr/local/bin/tar",
          "#!/bin/sh\n"
          "{ echo \"tar $*\"; for a; do case $a in /media/hdd/backup/*)\n"
          "  [ -e \"$a\" ] && stat -c \"%a %n\" \"$a\";; esac; done; } >>/tmp/tar-calls\n"
          "exec /usr/bin/tar \"$@\"\n");
    sh("chmod 755 /usr/local/bin/tar");
    const char* path = std::getenv("PATH");
    setenv("PATH", ("/usr/local/bin:" + std::string(path ? path : "")).c_str(), 1);
  }
};

std::vector<std::string> tarCalls() {
  std::vector<std::string> calls;
  std::ifstream in("/tmp/tar-calls");
  for (std::string line; std::getline(in, line);) calls.push_back(line);
  return calls;
}

// Word `n` (from 0) of a blank-separated line.
std::string word(const std::string& line, size_t n) {
  std::istringstream words(line);
  std::string w;
  for (size_t i = 0; i <= n; ++i) {
    if (!(words >> w)) return "";
  }
  return w;
}

mode_t mode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::vector<std::string> choiceKeys() {
  std::vector<std::string> keys;
  for (const auto& [key, label] : selusbs->choices()) keys.push_back(key);
  return keys;
}

TEST_F(Wizard, Step1OffersTheStickZipTheUsbFolderAndOnline) {
  const std::string zip = makeImageZip();
  sh("mkdir -p " + kImageFolder + " && echo 7.3.001 > " + kImageFolder + "/imageversion");
  load();
  graviks& w = open();
  ASSERT_EQ(w.paso, 1);
  ASSERT_TRUE(selusbs);
  EXPECT_EQ(choiceKeys(), (std::vector<std::string>{"tolbox/tb4k", zip, "online"}));
  EXPECT_EQ(selusbs->value(), zip);
  EXPECT_TRUE(visible("config"));
  EXPECT_EQ(w.configList().getList().at(0).label, "Source->");
  const std::string texto = text("texto");
  EXPECT_NE(texto.find("USB Storage: /media/usb/ -> "), std::string::npos) << texto;
  EXPECT_NE(texto.find("Backup Disk: /media/hdd/ -> "), std::string::npos) << texto;
  // Two devices: the chooser is offered.
  EXPECT_TRUE(visible("key_yellow"));
  EXPECT_NE(texto.find("Press yellow button to try device"), std::string::npos);
  EXPECT_TRUE(exists("/media/hdd/backup"));
  EXPECT_TRUE(visible("ckfile"));
}

TEST_F(Wizard, Step1WithoutZipOrOnlineModuleOffersTheFolderOnly) {
  sh("rm -f " + kFlashOnline);
  load();
  graviks& w = open();
  EXPECT_EQ(choiceKeys(), std::vector<std::string>{"tolbox/tb4k"});
  EXPECT_EQ(selusbs->value(), "tolbox/tb4k");
  // OK looks at the stick again: a zip put there now is offered.
  const std::string zip = makeImageZip();
  press(Key::Ok);
  EXPECT_EQ(w.paso, 1);
  EXPECT_EQ(choiceKeys(), (std::vector<std::string>{"tolbox/tb4k", zip}));
  EXPECT_EQ(selusbs->value(), zip);
}

TEST_F(Wizard, TheModelLineIsJoinedAndAnUnreadableOneCountsAsMissing) {
  write("/usr/bin/Tolvane.info", "Tolvane TB-4K\n UHD [4001]\n");
  load();
  graviks& w = open();
  EXPECT_EQ(w.modelo, "Tolvane TB-4K UHD [4001]");
  EXPECT_EQ(w.numero, "4001");
  EXPECT_EQ(w.rutausb, "tolbox/tb4k");
  w.close();
  settle();

  sh("rm -f /usr/bin/Tolvane.info && mkdir /usr/bin/Tolvane.info");
  graviks& again = open();
  EXPECT_EQ(again.paso, 1);
  EXPECT_EQ(again.modelo, "[000]NA");
  EXPECT_EQ(again.numero, "000");
  EXPECT_EQ(again.infousb, "Follow the manufacturer's instructions for your receiver");
}

TEST_F(Wizard, Step2ShowsTheOptionRowsWithTheirDefaults) {
  load();
  graviks& w = open();
  press(Key::Green);
  ASSERT_EQ(w.paso, 2);
  auto rows = [&] {
    std::vector<std::string> shown;
    for (const ConfigListEntry& row : w.configList().getList()) {
      shown.push_back(row.label + "=" + row.element->toString());
    }
    return shown;
  };
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "Include channel list=true", "Include picons files=true",
                        "Include camd and script files=true", "Include common settings=true",
                        "Leave the default skin of the new image=true"}));
  EXPECT_EQ(text("key_red"), "Back");
  EXPECT_FALSE(visible("texto"));
  // The user backup list brings the two staff rows, between settings and skin.
  write("/etc/TolvaneGraviks.xml", "/etc/hosts\n");
  press(Key::Red);
  ASSERT_EQ(w.paso, 1);
  press(Key::Green);
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "Include channel list=true", "Include picons files=true",
                        "Include camd and script files=true", "Include common settings=true",
                        "** (Tolvane Staff) Include plugins, extensions and skins=false",
                        "** (Tolvane Staff) Include custom files of xml file=false",
                        "Leave the default skin of the new image=true"}));
}

TEST_F(Wizard, Step3StartsTheLogLocksGreenAndBacksUpAfterOneSecond) {
  write(kLog, std::string(10000, 'x'));
  load();
  graviks& w = open();
  press(Key::Green, 2);
  ASSERT_EQ(w.paso, 3);
  EXPECT_TRUE(w.bloquear);
  EXPECT_EQ(text("texto"), "Creating backup file... Please wait\n-> " + kArchive);
  EXPECT_FALSE(visible("key_green"));
  EXPECT_FALSE(visible("key_blue"));
  EXPECT_EQ(text("key_red"), "Cancel");
  const std::string log = read(kLog);
  const std::string summary =
      "* -> Channels: Yes | Picon files a other images: Yes | Scripts and camd files: Yes | "
      "Common settings: Yes\n";
  ASSERT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  EXPECT_EQ(log.substr(log.find('\n') + 1), summary);

  // Green is ignored while the backup waits; the timer runs it after 1000 ms, not before.
  press(Key::Green);
  EXPECT_EQ(w.paso, 3);
  advance(999);
  EXPECT_FALSE(exists(kArchive));
  EXPECT_EQ(w.paso, 3);
  advance(1);
  EXPECT_TRUE(exists(kArchive));
  EXPECT_EQ(w.paso, 4);
  EXPECT_FALSE(w.bloquear);
  EXPECT_TRUE(exists("/tmp/gravik.log"));
  sh("tar -tzf " + kArchive + " | grep -q etc/enigma2/lamedb");
}

// The default-skin choice goes into the settings file before the archive is made, so that the
// archive carries it; an unchanged choice leaves the settings file as it was.
TEST_F(Wizard, Step3SavesAChangedDefaultSkinChoiceOnly) {
  load();
  graviks& w = open();
  auto inode = [] {
    struct stat st {};
    return ::stat("/etc/enigma2/settings", &st) == 0 ? st.st_ino : 0;
  };
  const auto before = inode();
  ASSERT_NE(before, 0u);
  press(Key::Green, 2);
  ASSERT_EQ(w.paso, 3);
  EXPECT_EQ(inode(), before) << "an unchanged choice rewrote the settings file";
  EXPECT_EQ(read("/etc/enigma2/settings").find("graviks_skin_default"), std::string::npos);

  press(Key::Red);
  ASSERT_EQ(w.paso, 2);
  ASSERT_TRUE(config.misc.find("graviks_skin_default")->fromString("false"));
  press(Key::Green);
  ASSERT_EQ(w.paso, 3);
  ASSERT_FALSE(exists(kArchive));
  EXPECT_NE(read("/etc/enigma2/settings").find("config.misc.graviks_skin_default=false\n"),
            std::string::npos);
  advance(1000);
  ASSERT_EQ(w.paso, 4);
  sh("tar -xzOf " + kArchive + " etc/enigma2/settings | grep -q graviks_skin_default=false");
}

TEST_F(Wizard, TheBackupKeepsOneOlderGeneration) {
  sh("mkdir -p /media/hdd/backup");
  sh("echo previous > /tmp/previous && tar -czf " + kArchive + " -C /tmp previous");
  const std::string previous = read(kArchive);
  write(kArchive + ".old", "older");
  sh("mkdir -p /hdd/images/config && touch /hdd/images/config/x");
  load();
  open();
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  EXPECT_EQ(read(kArchive + ".old"), previous);
  sh("tar -tzf " + kArchive + " >/dev/null");
  EXPECT_FALSE(exists("/hdd/images/config"));
}

// Given a good older generation and what a run killed in its tar leaves (the cut archive under
// its temporary name, none under the archive's name), the restore finds no archive to offer; the
// next backup drops the cut one and the good one stays the ".old" generation.
TEST_F(Wizard, ACutArchiveOfAKilledRunIsNeverTakenForAnArchive) {
  sh("mkdir -p /media/hdd/backup");
  sh("echo older > /tmp/older && tar -czf " + kArchive + ".old -C /tmp older");
  const std::string older = read(kArchive + ".old");
  sh("head -c 64 " + kArchive + ".old > " + kArchive + ".part");
  load();
  EXPECT_FALSE(getRutaRes());
  open();
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  EXPECT_EQ(read(kArchive + ".old"), older);
  sh("tar -tzf " + kArchive + " >/dev/null");
  EXPECT_EQ(names("/media/hdd/backup"),
            (std::vector<std::string>{"tolvanebackup_tolbox4k.tar.gz",
                                      "tolvanebackup_tolbox4k.tar.gz.old", "tolvanegraviks.log"}));
}

// Given a permissive umask and a readable archive or older generation of an earlier run, the
// archive holds "/etc/shadow" and the user's keys: it is owner-only from the moment tar starts
// writing it, and so is the ".old" generation, whether this run makes it or finds it.
TEST_F(Wizard, TheArchiveAndItsOlderGenerationAreOwnerOnly) {
  for (const std::string& earlier : {kArchive, kArchive + ".old"}) {
    SCOPED_TRACE(earlier);
    sh("rm -rf /media/hdd/backup && mkdir -p /media/hdd/backup");
    sh("echo previous > /tmp/previous && tar -czf " + earlier + " -C /tmp previous && chmod 644 " +
       earlier + " && rm -f /tmp/tar-calls");
    load();
    graviks& w = open();
    recordTarCalls();
    const mode_t before = ::umask(0);
    ASSERT_NO_FATAL_FAILURE(runToStep4());
    ::umask(before);
    ASSERT_EQ(w.paso, 4) << w.textotxt;
    EXPECT_EQ(mode(kArchive), 0600u);
    EXPECT_EQ(mode(kArchive + ".old"), 0600u);
    // What tar was given to write was already owner-only when tar started.
    const std::vector<std::string> calls = tarCalls();
    auto written = std::find_if(calls.begin(), calls.end(),
                                [](const std::string& call) { return call.starts_with("tar -c"); });
    ASSERT_NE(written, calls.end());
    ASSERT_NE(written + 1, calls.end());
    const std::string target = word(*written, 2);
    EXPECT_EQ(*(written + 1), "600 " + target);
    w.close();
    settle();
  }
}

// Given links at the archive's name and at its ".old" name, pointing at system files: those files
// keep their mode and bytes, and the backup makes a regular owner-only archive.
TEST_F(Wizard, LinksAtTheArchivesNamesLeaveTheirTargetsAlone) {
  sh("mkdir -p /media/hdd/backup && printf 'a\\n' >/etc/target-a && printf 'b\\n' >/etc/target-b "
     "&& "
     "chmod 644 /etc/target-a /etc/target-b && ln -s /etc/target-a " +
     kArchive + " && ln -s /etc/target-b " + kArchive + ".old");
  load();
  graviks& w = open();
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  ASSERT_EQ(w.paso, 4) << w.textotxt;
  for (const auto& [target, bytes] :
       {std::pair{"/etc/target-a", "a\n"}, {"/etc/target-b", "b\n"}}) {
    EXPECT_EQ(mode(target), 0644u) << target;
    EXPECT_EQ(read(target), bytes) << target;
  }
  struct stat st {};
  ASSERT_EQ(::lstat(kArchive.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  sh("tar -tzf " + kArchive + " >/dev/null");
}

// Given an archive of an earlier run, the backup reads no archive but the one it wrote, once.
TEST_F(Wizard, TheBackupReadsOnlyItsNewArchiveOnce) {
  sh("mkdir -p /media/hdd/backup && echo previous > /tmp/previous && tar -czf " + kArchive +
     " -C /tmp previous");
  load();
  graviks& w = open();
  recordTarCalls();
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  ASSERT_EQ(w.paso, 4) << w.textotxt;
  std::vector<std::string> written, listed;
  for (const std::string& call : tarCalls()) {
    if (call.starts_with("tar -c")) written.push_back(word(call, 2));
    if (call.starts_with("tar -t")) listed.push_back(word(call, 2));
  }
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(listed, written);
}

TEST_F(Wizard, BackFromStep3CancelsThePendingBackup) {
  sh("mkdir -p /media/hdd/backup");
  write(kArchive, "previous");
  write(kArchive + ".old", "older");
  load();
  graviks& w = open();
  press(Key::Green, 2);
  advance(500);
  press(Key::Red);
  EXPECT_EQ(w.paso, 2);
  EXPECT_FALSE(w.bloquear);
  EXPECT_FALSE(w.TimerTemp.isActive());
  advance(5000);
  EXPECT_EQ(read(kArchive), "previous");
  EXPECT_EQ(read(kArchive + ".old"), "older");
  // Red twice more leaves at once: nothing is pending, so nothing is asked.
  press(Key::Red, 2);
  EXPECT_FALSE(wizardOpen());
}

TEST_F(Wizard, ClosingTheWizardStopsThePendingBackup) {
  sh("mkdir -p /media/hdd/backup");
  write(kArchive, "previous");
  load();
  graviks& w = open();
  press(Key::Green, 2);
  ASSERT_TRUE(w.TimerTemp.isActive());
  w.close();
  settle();
  EXPECT_FALSE(wizardOpen());
  advance(5000);
  EXPECT_EQ(read(kArchive), "previous");
  EXPECT_FALSE(exists(kArchive + ".old"));
}

TEST_F(Wizard, Step4UnzipsVerifiesLogsAndSetsTheMarkers) {
  const std::string zip = makeImageZip();
  load();
  graviks& w = open();
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  ASSERT_EQ(w.paso, 4);
  EXPECT_EQ(read(kImageFolder + "/imageversion"), "7.3.001\n");
  EXPECT_TRUE(exists(kImageFolder + "/rootfs.tar.gz"));
  EXPECT_TRUE(exists(kImageFolder + "/force"));
  EXPECT_FALSE(exists(kImageFolder + "/noforce"));
  EXPECT_EQ(read(kImageFolder + "/tolvaneforce"), "tolvaneforce\n");
  EXPECT_TRUE(w.auto_);

  const std::string log = read(kLog);
  for (const std::string& entry :
       {std::string("\n-> BOX[Tolvane TB-4K UHD [4001] - Tolvane TB-4K UHD]"),
        std::string("\n-> CURRENT VERSION[7.1.004]"), std::string("\n-> USB[/media/usb/]"),
        std::string("\n-> PATH[tolbox/tb4k]"), std::string("\n-> SOURCE USB[7.3.001]"),
        std::string("\n-> MEDIA[/media/hdd/]"), std::string("\n-> MONT[2]"),
        "\n-> ZIP[* ZIP File decompresed - " + zip + "->/media/usb/]",
        std::string("\n-> NOFORCE RENAMED\n-> FORCE MODE ENABLED\n-> WAIT FOR REBOOT")}) {
    EXPECT_NE(log.find(entry), std::string::npos) << entry << "\nin\n" << log;
  }
  const std::string texto = text("texto");
  EXPECT_NE(texto.find("Press [GREEN] for reboot box and flash new usb image."), std::string::npos);
  EXPECT_NE(texto.find("It will be installed: tolbox/tb4k/->7.3.001"), std::string::npos) << texto;
  EXPECT_NE(text("file").find(kArchive + " ("), std::string::npos);
  EXPECT_EQ(text("key_green"), "Reboot");
  EXPECT_EQ(text("key_red"), "Exit");
}

// Given a folder standing where the image's root file system goes, the unzip cannot write it:
// the page names the zip, the stick and the first file that does not match, and no marker moves.
TEST_F(Wizard, AnUnzippedFileThatDoesNotMatchIsNamedInTheError) {
  const std::string zip = makeImageZip();
  sh("mkdir -p " + kImageFolder + "/rootfs.tar.gz");
  load();
  graviks& w = open();
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  EXPECT_EQ(w.paso, 0);
  std::string mismatch = read("/tmp/graviks_errzip.log");
  std::erase(mismatch, '\n');
  ASSERT_NE(mismatch.find("rootfs.tar.gz"), std::string::npos) << mismatch;
  const std::string message =
      "ERROR decompresing ZIP File\nThe unzipped files do not match the contents of the zip "
      "file!\nFile: " +
      zip + "\nInstall Path: /media/usb/:\n->" + mismatch;
  ASSERT_NE(top<MessageBox>(), nullptr);
  EXPECT_EQ(top<MessageBox>()->type(), MessageBox::TYPE_ERROR);
  EXPECT_EQ(top<MessageBox>()->text(), message);
  EXPECT_EQ(text("texto"), message);
  EXPECT_NE(read(kLog).find("->ERROR [* " + message + " - ]\n"), std::string::npos) << read(kLog);
  EXPECT_EQ(read(kLog).find("-> BOX["), std::string::npos);
  EXPECT_FALSE(exists(kImageFolder + "/force"));
  EXPECT_FALSE(exists(kImageFolder + "/tolvaneforce"));
}

// Given a zip that brings a marker of its own and a folder standing at that name on the stick:
// the image is unzipped and checked, then the marker, unzipped last, does not land. A marker with
// bytes fails the check of what should be in place, and the page names it; an empty one is not in
// that check, and its unzip run's own failure fails the step. Either way the wizard sets no marker
// of its own and offers no reboot.
TEST_F(Wizard, AZipsOwnMarkerThatDoesNotLandIsNamedInTheError) {
  struct Case {
    std::string marker;
    std::string contents;
    std::string mismatch;  // the check's record; "" when the check passes and the run fails
  } cases[] = {
      {"force.update", "1\n", "/media/usb/ :: tolbox/tb4k/ :: force.update-2\n"},
      {"force", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    sh("rm -rf " + kImageFolder + " " + kLog + " /tmp/graviks_errzip.log && mkdir -p " +
       kImageFolder + "/" + c.marker);
    const std::string zip = makeImageZip("/media/usb/", "tolvane-7.3.001-tolbox4k_usb.zip",
                                         {{c.marker, c.contents}, {"noforce", ""}});
    load();
    graviks& w = open();
    ASSERT_NO_FATAL_FAILURE(runToStep4());
    EXPECT_EQ(w.paso, 0);
    std::string message = "* ERROR decompresing ZIP File - ";
    std::string entry = message;
    if (!c.mismatch.empty()) {
      EXPECT_EQ(read("/tmp/graviks_errzip.log"), c.mismatch);
      message =
          "ERROR decompresing ZIP File\nThe unzipped files do not match the contents of the zip "
          "file!\nFile: " +
          zip + "\nInstall Path: /media/usb/:\n->" + c.mismatch.substr(0, c.mismatch.size() - 1);
      entry = "* " + message + " - ";
    }
    ASSERT_NE(top<MessageBox>(), nullptr);
    EXPECT_EQ(top<MessageBox>()->type(), MessageBox::TYPE_ERROR);
    EXPECT_EQ(top<MessageBox>()->text(), message);
    EXPECT_EQ(text("texto"), message);
    const std::string log = read(kLog);
    EXPECT_NE(log.find("\n-> USB[/media/usb/]"), std::string::npos) << log;
    EXPECT_NE(log.find("->ERROR [" + entry + "]\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("WAIT FOR REBOOT"), std::string::npos) << log;
    EXPECT_EQ(log.find("FORCE"), std::string::npos) << log;
    EXPECT_FALSE(w.auto_);
    EXPECT_NE(text("key_green"), "Reboot");
    EXPECT_TRUE(std::filesystem::is_directory(kImageFolder + "/" + c.marker));
    EXPECT_EQ(names(kImageFolder),
              (std::vector<std::string>{c.marker, "imageversion", "noforce", "rootfs.tar.gz"}));
    answer(true);
    w.close();
    settle();
  }
}

// The force markers in the stick's image folder, what the log says about them and how the final
// page and the reboot box word the model's instructions.
TEST_F(Wizard, Step4ForceMarkersByWhatTheFolderHolds) {
  struct Case {
    const char* name;
    const char* model;  // the model line; its number picks the folder and the instructions
    std::vector<std::string> before;
    std::vector<std::string> after;
    std::string entries;  // what follows the INFO entry in the log; {EISDIR}: the system's reason
    bool autoforce;
    bool lead;  // the instructions come after "If the installation does not start automatically"
    std::vector<std::string> folders = {};  // folders standing at a marker's name
    std::string note = {};  // what the final page and the reboot box add to the instructions
    std::string language = "en";
    bool noteAlone = false;  // the instructions, which say it starts by itself, give way to it
  };
  const Case kCases[] = {
      {"no marker", "Tolvane TB-4K UHD [4001]", {}, {}, "\n-> WAIT FOR REBOOT", false, false},
      {"noforce",
       "Tolvane TB-4K UHD [4001]",
       {"noforce"},
       {"force", "tolvaneforce"},
       "\n-> NOFORCE RENAMED\n-> FORCE MODE ENABLED\n-> WAIT FOR REBOOT",
       true,
       true},
      {"force.update only",
       "Tolvane TB-4K UHD [4001]",
       {"force.update"},
       {"force.update", "tolvaneforce"},
       "\n-> FORCE MODE ENABLED\n-> WAIT FOR REBOOT",
       true,
       true},
      {"force only",
       "Tolvane TB-4K UHD [4001]",
       {"force"},
       {"force", "tolvaneforce"},
       "\n-> FORCE MODE ENABLED\n-> WAIT FOR REBOOT",
       true,
       true},
      {"instructions that say it starts by itself",
       "Tolvane TB-HD [2002]",
       {"noforce"},
       {"force", "tolvaneforce"},
       "\n-> NOFORCE RENAMED\n-> FORCE MODE ENABLED\n-> WAIT FOR REBOOT",
       true,
       false},
      // The rename fails: the log says why, and neither the log nor the page nor the reboot box
      // promise an installation that will not start.
      {"noforce, and a folder standing at force",
       "Tolvane TB-HD [2002]",
       {"noforce"},
       {"force", "noforce"},
       "\n->ERROR [/media/usb/tolbox/tbhd/noforce cannot be renamed to force: {EISDIR}]"
       "\n-> WAIT FOR REBOOT",
       false,
       false,
       {"force"},
       "The image on the stick will not install by itself: /media/usb/tolbox/tbhd/noforce "
       "cannot be renamed to force",
       "en",
       true},
      // Steps to take by hand are what the user needs now: they stay, and the note follows.
      {"noforce, a folder standing at force, and instructions to follow by hand",
       "Tolvane TB-4K UHD [4001]",
       {"noforce"},
       {"force", "noforce"},
       "\n->ERROR [/media/usb/tolbox/tb4k/noforce cannot be renamed to force: {EISDIR}]"
       "\n-> WAIT FOR REBOOT",
       false,
       false,
       {"force"},
       "The image on the stick will not install by itself: /media/usb/tolbox/tb4k/noforce "
       "cannot be renamed to force"},
      {"the same in Spanish",
       "Tolvane TB-HD [2002]",
       {"noforce"},
       {"force", "noforce"},
       "\n->ERROR [/media/usb/tolbox/tbhd/noforce cannot be renamed to force: {EISDIR}]"
       "\n-> WAIT FOR REBOOT",
       false,
       false,
       {"force"},
       "La imagen de la memoria USB no se instalará sola: /media/usb/tolbox/tbhd/noforce no se "
       "puede renombrar a force",
       "es",
       true},
      // The rename fails but "force.update" arms the folder: the image installs, so no note.
      {"noforce, a folder standing at force, and force.update",
       "Tolvane TB-4K UHD [4001]",
       {"noforce", "force.update"},
       {"force", "force.update", "noforce", "tolvaneforce"},
       "\n->ERROR [/media/usb/tolbox/tb4k/noforce cannot be renamed to force: {EISDIR}]"
       "\n-> FORCE MODE ENABLED\n-> WAIT FOR REBOOT",
       true,
       true,
       {"force"}},
      {"a folder standing at force only",
       "Tolvane TB-4K UHD [4001]",
       {},
       {"force"},
       "\n-> WAIT FOR REBOOT",
       false,
       false,
       {"force"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    write("/usr/bin/Tolvane.info", std::string(c.model) + "\n");
    sh("rm -rf /media/usb/tolbox " + kLog);
    load("tolbox4k", c.language);
    graviks& w = open();
    const std::string folder = "/media/usb/" + w.rutausb;
    sh("mkdir -p " + folder);
    for (const std::string& marker : c.before) write(folder + "/" + marker, "");
    for (const std::string& marker : c.folders) sh("mkdir " + folder + "/" + marker);
    ASSERT_TRUE(selusbs->setValue(w.rutausb));
    ASSERT_NO_FATAL_FAILURE(runToStep4());
    ASSERT_EQ(w.paso, 4);

    EXPECT_EQ(names(folder), c.after);
    if (exists(folder + "/tolvaneforce")) {
      EXPECT_EQ(read(folder + "/tolvaneforce"), "tolvaneforce\n");
    }
    EXPECT_EQ(w.auto_, c.autoforce);
    const std::string log = read(kLog);
    const std::string tail =
        w.infobox + "]" + replaceText(c.entries, "{EISDIR}", std::strerror(EISDIR));
    EXPECT_TRUE(log.ends_with(tail)) << log;
    const std::string instructions =
        (c.lead ? "If the installation does not start automatically: " : "") + w.infobox;
    const std::string withNote = c.note.empty() ? w.infobox
                                 : c.noteAlone  ? c.note
                                                : w.infobox + "\n" + c.note;
    EXPECT_TRUE(text("texto").ends_with("\n\n" + (c.note.empty() ? instructions : withNote)))
        << text("texto");
    if (c.language != "en") {
      for (const char* english : {"cannot", "renamed", "Is a directory", "will not install"}) {
        EXPECT_EQ(text("texto").find(english), std::string::npos) << english;
      }
    }
    press(Key::Green);
    auto* box = top<MessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().ends_with("\n" + withNote)) << box->text();
    if (!c.note.empty()) {
      for (const char* byItself :
           {"Installation start automatically", "La instalación empieza sola"}) {
        EXPECT_EQ(text("texto").find(byItself), std::string::npos) << byItself;
        EXPECT_EQ(box->text().find(byItself), std::string::npos) << byItself;
      }
    }
    box->close(true);
    settle();
    w.close();
    settle();
  }
}

TEST_F(Wizard, ACorruptZipSendsTheWizardBackAndTouchesNoMarker) {
  sh("mkdir -p " + kImageFolder + " && touch " + kImageFolder + "/noforce");
  write("/media/usb/tolvane-7.3.001-tolbox4k_usb.zip", std::string(4096, 'Z'));
  load();
  graviks& w = open();
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  EXPECT_EQ(w.paso, 0);
  auto* box = top<MessageBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->type(), MessageBox::TYPE_ERROR);
  EXPECT_NE(box->text().find("ERROR decompresing ZIP File"), std::string::npos) << box->text();
  EXPECT_NE(read(kLog).find("->ERROR [* ERROR decompresing ZIP File"), std::string::npos);
  EXPECT_TRUE(exists(kImageFolder + "/noforce"));
  EXPECT_FALSE(exists(kImageFolder + "/force"));
  EXPECT_FALSE(exists(kImageFolder + "/tolvaneforce"));
  // From step 0 green starts again at step 1.
  answer(true);
  press(Key::Green);
  EXPECT_EQ(w.paso, 1);
}

TEST_F(Wizard, ARestoreLogThatCannotBeWrittenLeavesTheMarkersAlone) {
  makeImageZip();
  load();
  graviks& w = open();
  press(Key::Green, 2);
  ASSERT_EQ(w.paso, 3);
  // The log goes away under the wizard while the backup waits: a folder takes its name.
  sh("rm -f " + kLog + " && mkdir " + kLog);
  advance(1000);
  EXPECT_EQ(w.paso, 0);
  ASSERT_NE(top<MessageBox>(), nullptr);
  EXPECT_EQ(top<MessageBox>()->text(), "The restore log cannot be written: " + kLog);
  EXPECT_TRUE(exists(kImageFolder + "/noforce"));
  EXPECT_FALSE(exists(kImageFolder + "/force"));
  EXPECT_FALSE(exists(kImageFolder + "/tolvaneforce"));
}

TEST_F(Wizard, TheOnlineChecksRefuseTheNoDevicePlaceholders) {
  load();
  graviks& w = open();
  for (const std::string placeholder : {"Try device", "/NA/NA/"}) {
    mediapath = placeholder;
    EXPECT_FALSE(w.xcheck_hdd());
    ASSERT_NE(top<MessageBox>(), nullptr);
    EXPECT_EQ(top<MessageBox>()->text(),
              "No device found !!\nPlease make sure you have a device mounted.\n\nExit plugin.");
    answer(true);
  }
  EXPECT_TRUE(imagePath.empty());
}

TEST_F(Wizard, ADeviceChosenAtStep4RedrawsStep4WithoutPreparingAgain) {
  makeImageZip();
  load();
  graviks& w = open();
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  ASSERT_EQ(w.paso, 4);
  const std::string finalText = w.textotxt;
  sh("rm -rf " + kImageFolder);
  const size_t logSize = read(kLog).size();
  press(Key::Yellow);
  ASSERT_NE(top<getDevices>(), nullptr);
  press(Key::Ok);
  EXPECT_EQ(w.paso, 0);
  EXPECT_EQ(text("texto"), "ERROR 273: \n" + finalText);
  EXPECT_FALSE(exists(kImageFolder));
  EXPECT_EQ(read(kLog).size(), logSize);
}

TEST_F(Wizard, TheRebootRoadRebootsAfterNineSeconds) {
  makeImageZip();
  load();
  graviks& w = open();
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  ASSERT_EQ(w.paso, 4);
  press(Key::Green);
  auto* box = top<MessageBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->type(), MessageBox::TYPE_INFO);
  EXPECT_EQ(box->text(),
            "The system will be rebooted to flash image\n" + w.infousb + "\n" + w.infobox);
  EXPECT_EQ(box->secondsLeft(), 10);
  advance(8999);
  EXPECT_EQ(rebootSignals, 0);
  advance(1);
  EXPECT_EQ(rebootSignals, 1);
  EXPECT_EQ(w.paso, 4);
}

TEST_F(Wizard, ExitAtStep4AsksBeforeLeavingWithoutFlashing) {
  load();
  graviks& w = open();
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  ASSERT_EQ(w.paso, 4);
  press(Key::Exit);
  ASSERT_NE(top<MessageBox>(), nullptr);
  EXPECT_EQ(top<MessageBox>()->getTitle(), "Exit and flash later");
  answer(false);
  EXPECT_TRUE(wizardOpen());
  EXPECT_EQ(w.paso, 4);
  press(Key::Red);
  answer(true);
  EXPECT_FALSE(wizardOpen());
  EXPECT_TRUE(exists(kArchive));
}

// The online road: its three checks, then the folders and the hand-over.
TEST_F(Wizard, TheOnlineRoadChecksThenHandsOver) {
  load();
  graviks& w = open();
  ASSERT_TRUE(selusbs->setValue("online"));
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  ASSERT_EQ(w.paso, 4);
  EXPECT_EQ(text("key_green"), "Flash online");
  EXPECT_NE(read(kLog).find("\n-> SOURCE[Flash online]"), std::string::npos);

  sh("mv /usr/bin/ofgwrite /tmp/ofgwrite");
  press(Key::Green);
  ASSERT_NE(top<MessageBox>(), nullptr);
  EXPECT_EQ(top<MessageBox>()->text(),
            "ofgwrite not found !!\nPlease make sure you have ofgwrite installed in "
            "/usr/bin/ofgwrite.\n\nExit plugin.");
  answer(true);
  EXPECT_EQ(w.paso, 4);

  sh("mv /tmp/ofgwrite /usr/bin/ofgwrite");
  sh("mkdir -p /media/hdd/images/flash && touch /media/hdd/images/flash/stale");
  press(Key::Green);
  EXPECT_FALSE(wizardOpen());
  EXPECT_TRUE(std::filesystem::is_directory("/media/hdd/images/flash"));
  EXPECT_FALSE(exists("/media/hdd/images/flash/stale"));
  EXPECT_EQ(flashPath, "/media/hdd/images/flash");
  ASSERT_NE(session_.current(), nullptr);
  EXPECT_EQ(session_.current()->screenName(), "FlashOnline");
}

TEST_F(Wizard, AMissingOnlineScreenIsReportedAndTheWizardStays) {
  load();
  graviks& w = open();
  ASSERT_TRUE(selusbs->setValue("online"));
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  sh("rm -f " + kFlashOnline);
  press(Key::Green);
  auto* box = top<MessageBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->type(), MessageBox::TYPE_ERROR);
  EXPECT_NE(box->text().find("The online flashing tool cannot be opened."), std::string::npos);
  answer(true);
  EXPECT_TRUE(wizardOpen());
  EXPECT_EQ(w.paso, 4);
}

TEST_F(Wizard, BackupOnlyBoxTypeEndsAfterTheBackup) {
  load("wetekplay");
  graviks& w = open();
  EXPECT_TRUE(w.wetek);
  EXPECT_FALSE(visible("config"));
  EXPECT_NE(text("texto").find("This tool allows to make backup of main settings."),
            std::string::npos);
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  ASSERT_EQ(w.paso, 4);
  EXPECT_TRUE(exists("/media/hdd/backup/tolvanebackup_wetekplay.tar.gz"));
  EXPECT_EQ(text("key_green"), "Finish");
  press(Key::Green);
  EXPECT_FALSE(wizardOpen());
  auto* box = top<MessageBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "Backup complete. Exiting...");
  EXPECT_EQ(rebootSignals, 0);
}

TEST_F(Wizard, TheChooserAnswersTheFolderOrTryDevice) {
  load();
  graviks& w = open();
  press(Key::Yellow);
  auto* chooser = top<getDevices>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->devicelist.size(), 2u);
  press(Key::Down);
  press(Key::Ok);
  ASSERT_EQ(top<graviks>(), &w);
  EXPECT_EQ(mediapath, "/media/usb/");
  EXPECT_EQ(backuppath, "/media/usb/backup/");
  EXPECT_TRUE(std::filesystem::is_directory("/media/usb/backup"));

  press(Key::Yellow);
  press(Key::Exit);
  EXPECT_EQ(mediapath, "Try device");
  EXPECT_EQ(backuppath, "Try devicebackup/");
  EXPECT_FALSE(exists("/Try device"));
  EXPECT_TRUE(visible("key_yellow"));
  EXPECT_NE(text("texto").find("Backup Disk: Press yellow button to try device"),
            std::string::npos);
  // No device: green leaves at once.
  press(Key::Green);
  EXPECT_FALSE(wizardOpen());
}

TEST_F(Wizard, TheChooserOpensTheDeviceManager) {
  load();
  open();
  press(Key::Yellow);
  auto* chooser = top<getDevices>();
  ASSERT_NE(chooser, nullptr);
  press(Key::Green);
  ASSERT_NE(session_.current(), nullptr);
  EXPECT_EQ(session_.current()->screenName(), "HddSetup");
  press(Key::Exit);
  ASSERT_EQ(top<getDevices>(), chooser);
  EXPECT_EQ(chooser->get<Button>("key_green").getText(), "Check mounts");
  EXPECT_EQ(chooser->devicelist.size(), 2u);
}

TEST_F(Wizard, WithoutTheDeviceManagerTheChooserBlanksItsGreenKey) {
  sh("rm -rf /usr/lib/enigma2/python/Plugins/SystemPlugins/DeviceManager");
  load();
  open();
  press(Key::Yellow);
  auto* chooser = top<getDevices>();
  ASSERT_NE(chooser, nullptr);
  press(Key::Green);
  ASSERT_EQ(top<getDevices>(), chooser);
  EXPECT_EQ(chooser->get<Button>("key_green").getText(), " ");
  EXPECT_EQ(chooser->devicelist.size(), 2u);
  // Still bound: a second press tries again, and the chooser stays.
  press(Key::Green);
  EXPECT_EQ(top<getDevices>(), chooser);
}

// A device folder whose name holds shell characters stays one word in every line the wizard runs.
TEST_F(Wizard, AHostileDeviceFolderReachesTheShellQuoted) {
  const std::string evil = "/media/usb/it's $(touch /tmp/pwned);`touch /tmp/pwned` x/";
  sh("mkdir -p \"/media/usb/it's \\$(touch /tmp/pwned);\\`touch /tmp/pwned\\` x\"");
  ASSERT_TRUE(std::filesystem::is_directory(evil));
  load();
  graviks& w = open();
  w.postDevice(evil);
  EXPECT_TRUE(std::filesystem::is_directory(evil + "backup"));
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  EXPECT_EQ(w.paso, 4) << w.textotxt;
  EXPECT_TRUE(exists(evil + "backup/tolvanebackup_tolbox4k.tar.gz"));
  EXPECT_NE(read(evil + "backup/tolvanegraviks.log").find("* -> Channels: Yes"), std::string::npos);
  EXPECT_FALSE(exists("/tmp/pwned"));
}

// Given a user list with one entry holding a NUL byte (as a list saved as UTF-16 holds) and a
// softcam name holding one, each would cut the shell line short: both are left out and named in
// "/tmp/gravik.log", and the archive is made with the other entries.
TEST_F(Wizard, PathsHoldingANulAreLeftOutAndNamed) {
  write("/etc/keep-a", "a");
  write("/etc/keep-b", "b");
  const char kList[] = "/etc/keep-a\n/etc/cut\0off\n/etc/keep-b\n";
  const char kSoftcam[] = "mg\0camd\n";
  write("/etc/TolvaneGraviks.xml", std::string(kList, sizeof kList - 1));
  write("/etc/.BinCamd", std::string(kSoftcam, sizeof kSoftcam - 1));
  load();
  copycam.setValue(true);
  copyxml.setValue(true);
  graviks& w = open();
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  ASSERT_EQ(w.paso, 4) << w.textotxt << read("/tmp/gravik.log");
  auto listed = readShellLine("tar -tzf " + kArchive);
  ASSERT_TRUE(listed.ok());
  const std::string& members = listed.value();
  EXPECT_NE(members.find("etc/keep-a\n"), std::string::npos) << members;
  EXPECT_NE(members.find("etc/keep-b\n"), std::string::npos) << members;
  const std::string log = read("/tmp/gravik.log");
  EXPECT_NE(log.find("etc/keep-a\n"), std::string::npos) << log;
  EXPECT_NE(log.find("LEFT OUT (the path holds a NUL byte): /etc/cut\\0off\n"), std::string::npos)
      << log;
  EXPECT_NE(log.find("LEFT OUT (the path holds a NUL byte): /usr/bin/mg\\0camd\n"),
            std::string::npos)
      << log;
}

// Given an old image that keeps the softcam's folder behind a link and a user's list naming a
// folder behind a link: the backup holds both folders' files under their own names, and they
// unpack into an empty folder as files.
TEST_F(Wizard, FoldersKeptBehindLinksAreBackedUpWithTheirFiles) {
  const std::string server = "[reader]\nlabel = card\nprotocol = internal\n";
  sh("mkdir -p /var/keys /var/mydata");
  write("/var/keys/oscam.server", server);
  write("/var/mydata/notes.txt", "notes\n");
  sh("rm -rf /etc/tuxbox/config && mkdir -p /etc/tuxbox && ln -s /var/keys /etc/tuxbox/config && "
     "ln -s /var/mydata /etc/mydata");
  write("/etc/TolvaneGraviks.xml", "/etc/mydata/\n");
  load();
  copyxml.setValue(true);
  graviks& w = open();
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  ASSERT_EQ(w.paso, 4) << w.textotxt << read("/tmp/gravik.log");
  EXPECT_NE(text("file").find("Backup generated."), std::string::npos);

  auto listed = readShellLine("tar -tzf " + kArchive);
  ASSERT_TRUE(listed.ok());
  std::vector<std::string> members;
  for (const std::string& member : split(listed.value(), '\n')) {
    members.push_back(replaceText(member, "/./", "/"));
  }
  for (const std::string member : {"etc/tuxbox/config/oscam.server", "etc/mydata/notes.txt"}) {
    EXPECT_NE(std::find(members.begin(), members.end(), member), members.end()) << member << " in\n"
                                                                                << listed.value();
  }
  // Unpacked, they are folders of their own, not links back into this image.
  sh("mkdir /tmp/unpacked && tar -xzf " + kArchive + " -C /tmp/unpacked");
  for (const char* folder : {"/tmp/unpacked/etc/tuxbox/config", "/tmp/unpacked/etc/mydata"}) {
    EXPECT_EQ(std::filesystem::symlink_status(folder).type(), std::filesystem::file_type::directory)
        << folder;
  }
  EXPECT_EQ(read("/tmp/unpacked/etc/tuxbox/config/oscam.server"), server);
  EXPECT_EQ(read("/tmp/unpacked/etc/mydata/notes.txt"), "notes\n");
}

TEST_F(Wizard, HelpInEnglishAndSpanish) {
  for (const std::string language : {"en", "es"}) {
    SCOPED_TRACE(language);
    load("tolbox4k", language);
    graviks& w = open();
    press(Key::Blue);
    auto* help = top<graviksAyuda>();
    ASSERT_NE(help, nullptr);
    const std::string shown = help->get<ScrollLabel>("ayuda").getText();
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown.find("[#prt#]"), std::string::npos);
    EXPECT_NE(shown.find("/media/hdd | /media/mmcblk0p1"), std::string::npos);
    // The model's instructions stand where the text asks for them.
    EXPECT_NE(shown.find(": " + w.infobox), std::string::npos) << shown;
    const std::string english = "This wizard installs a new firmware image";
    EXPECT_EQ(shown.find(english) != std::string::npos, language == "en");
    press(Key::Ok);
    EXPECT_EQ(top<graviks>(), &w);
    EXPECT_EQ(w.paso, 1);
    w.close();
    settle();
  }
}

// A backup command that cannot be built takes the failure road, and "/tmp/gravik.log", where the
// error box sends the user, says why (not what tar listed in an earlier run).
TEST_F(Wizard, ABackupCommandThatCannotBeBuiltTakesTheFailureRoad) {
  struct Case {
    const char* name;
    std::string plugins;               // a shell line that spoils "/etc/plugins", or ""
    std::string opkg;                  // the package manager in place of the box's, or ""
    std::vector<std::string> reasons;  // what the log says
  };
  const Case kCases[] = {
      {"a folder stands where the package list goes",
       "rm -rf /etc/plugins && mkdir -p /etc/plugins/x",
       "",
       {"/etc/plugins"}},
      {"the package manager fails",
       "",
       "#!/bin/sh\necho ' * opkg_conf_load: Could not lock /var/lib/opkg/lock.' >&2\nexit 255\n",
       {"cannot list the installed packages", "'opkg list-installed' exited with status 255",
        " * opkg_conf_load: Could not lock /var/lib/opkg/lock."}},
  };
  sh("cp -a /usr/bin/opkg /tmp/opkg");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    sh("rm -rf /etc/plugins && cp -a /tmp/opkg /usr/bin/opkg");
    if (!c.plugins.empty()) sh(c.plugins);
    if (!c.opkg.empty()) write("/usr/bin/opkg", c.opkg);
    write("/tmp/gravik.log", "etc/enigma2/lamedb listed by an earlier run\n");
    load();
    graviks& w = open();
    ASSERT_NO_FATAL_FAILURE(runToStep4());
    EXPECT_EQ(w.paso, 0);
    EXPECT_FALSE(w.bloquear);
    const std::string error =
        "ERROR creating copy. See /tmp/gravik.log for more info - " + kArchive;
    EXPECT_EQ(w.textotxt, error);
    EXPECT_EQ(text("texto"), error);
    ASSERT_NE(top<MessageBox>(), nullptr);
    EXPECT_EQ(top<MessageBox>()->text(), error);
    EXPECT_NE(read(kLog).find("->ERROR [" + error + "]\n"), std::string::npos);
    EXPECT_FALSE(exists(kArchive));
    const std::string log = read("/tmp/gravik.log");
    for (const std::string& reason : c.reasons) {
      EXPECT_NE(log.find(reason), std::string::npos) << reason << "\nin\n" << log;
    }
    EXPECT_EQ(log.find("an earlier run"), std::string::npos) << log;
    // Not stuck: green starts again at step 1.
    answer(true);
    press(Key::Green);
    EXPECT_EQ(w.paso, 1);
    w.close();
    settle();
  }
}

TEST_F(Wizard, TheThirdTextPressOpensTheRestoreWizard) {
  load();
  graviks& w = open();
  press(Key::Text, 2);
  press(Key::Green, 2);
  ASSERT_EQ(w.paso, 3);
  EXPECT_EQ(top<FirstUpdate>(), nullptr);
  press(Key::Text);
  EXPECT_NE(top<FirstUpdate>(), nullptr);
  EXPECT_EQ(w.pas, 1);
  EXPECT_TRUE(wizardOpen());
}

}  // namespace
}  // namespace plugin
