// The whole road as a receiver owner lives it, in receiver boxes: the old image's update wizard
// backs up and hands the new image over, the receiver flashes it, the first start restores, and
// the restored receiver starts again. Then what came back is compared file by file with a
// snapshot taken inside the box before the road. Also the online flashing road and the faults
// met on the road, each with nothing lost.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/box/BoxRunner.h"
#include "tests/road/RoadBox.h"

namespace {

using boxtest::bootLines;
using boxtest::Ran;
using boxtest::readFile;
using boxtest::Scratch;
using roadtest::Edit;
using roadtest::kArchive;
using roadtest::kRoad;
using roadtest::kSource;
using roadtest::outOfOrder;
using roadtest::RoadBox;

const std::string kFlashed =
    "boot 1\nboot 2: flashed 7.3.001 from /media/usb/tolbox/tb4k\nboot 3: no update\n";
const std::string kNoUpdate = "boot 1\nboot 2: no update\n";
// The stick's image folder when it flashes nothing more, and the restore log's entries for it.
const std::string kStickReset = "imageversion\nnoforce\nrootfs.tar.gz\n";
const std::string kMarkerEntries = "\n-> USB PATH[/media/usb/tolbox/tb4k]\n-> NOFORCE RESTORED\n";

const std::string kOwnedMarkers =
    "ls /media /media/hdd /media/usb | grep ^owned | LC_ALL=C sort; echo end";

TEST(Road, TheStickZipRoadBringsBackEveryChosenFileAndLeavesTheOldImagesOwnBehind) {
  RoadBox box;
  ASSERT_EQ(box.made().status, 0) << box.made().err;
  Ran setup = box.sh("sh -eu " + kRoad + "/setup.sh");
  ASSERT_EQ(setup.status, 0) << setup.err;

  Ran road = box.boot(kRoad + "/scenarios/road", 3);
  ASSERT_EQ(road.status, 0) << road.err;
  EXPECT_EQ(bootLines(road.out), kFlashed);

  // Every file the options asked for, odd names included, with its bytes and mode.
  Ran compared = box.sh("sh " + kRoad +
                        "/snapshot.sh >/tmp/after && diff /media/hdd/snapshot-before "
                        "/tmp/after && wc -l </tmp/after");
  EXPECT_EQ(compared.out, "92\n") << compared.err;

  Ran after = box.sh(
      "cat /etc/image-version; opkg list-installed | LC_ALL=C sort; ls /media/hdd/backup; "
      "ls /media/usb/tolbox/tb4k; "
      // The image's own plugin folders and default skin stayed out of the archive...
      "tar -tzf " +
      kArchive.substr(0, kArchive.size() - 7) +
      ".done.tar.gz | grep -c -e tolepg -e DeviceManager -e skin_default; "
      // ...so the new image's own are as it brought them.
      "ls /usr/lib/enigma2/python/Plugins/Extensions/tolepg "
      "/usr/lib/enigma2/python/Plugins/SystemPlugins/DeviceManager | grep -c old-image-only; "
      "test ! -e /usr/share/enigma2/skin_default/skin.xml && echo no old default skin");
  EXPECT_EQ(after.out,
            "box_type=tolbox4k\nversion=7.3\nbuild=001\n"
            "enigma2-plugin-extensions-mediabox - 0.9\n"
            "enigma2-plugin-extensions-tolepg - 3.0-r2\n"
            "enigma2-plugin-extensions-tolweather - 1.2\n"
            "tolvanebackup_tolbox4k.done.tar.gz\ntolvanegraviks.log\ntolvanegraviks.log.bk\n"
            "imageversion\nnoforce\nrootfs.tar.gz\n"
            "0\n0\nno old default skin\n")
      << after.err;

  // The restored settings, adjusted: the user's skin kept (installed, chosen, a Tolvane skin),
  // the plugin's own key commented, the language of the new image, no start wizards. The copy
  // holds them as they were restored.
  EXPECT_EQ(box.sh("cat /etc/enigma2/settings").out,
            "config.misc.epgcache_filename=/media/hdd/epg.dat\n"
            "config.misc.firstrun=false\n"
            "# config.misc.graviks_skin_default=false\n"
            "config.misc.tol_picon_path=/usr/share/enigma2/picon/\n"
            "config.osd.language=en_GB\n"
            "config.skin.primary_skin=TolSkin/skin.xml\n"
            "config.usage.infobar_timeout=8\n");
  EXPECT_EQ(box.sh("cat /etc/enigma2/settings.back").out,
            "config.misc.epgcache_filename=/media/hdd/epg.dat\n"
            "config.misc.firstrun=false\n"
            "config.misc.graviks_skin_default=false\n"
            "config.misc.tol_picon_path=/usr/share/enigma2/picon/\n"
            "config.osd.language=es_ES\n"
            "config.skin.primary_skin=TolSkin/skin.xml\n"
            "config.usage.infobar_timeout=8\n");

  // The restore log tells the story in the order it happened.
  const std::string log = box.sh("cat /media/hdd/backup/tolvanegraviks.log").out;
  EXPECT_EQ(
      outOfOrder(log, {"* -> Canales: Sí | Picons y otras imágenes: Sí | Scripts y camd: Sí "
                       "| Ajustes comunes: Sí | Plugins y skins: Sí | Archivos extra del "
                       ".xml: Sí",
                       "-> CURRENT VERSION[7.1.004]",
                       "-> USB[/media/usb/]",
                       "-> PATH[tolbox/tb4k]",
                       "-> SOURCE USB[7.3.001]",
                       "-> BACKUP[" + kArchive + " (",
                       "-> NOFORCE RENAMED",
                       "-> FORCE MODE ENABLED",
                       "-> WAIT FOR REBOOT",
                       "RESTORE MODE",
                       "NEW VERSION[7.3.001]",
                       "->Restored[" + kArchive + "]",
                       kMarkerEntries,
                       "->BACKUP RENAMED[/media/hdd/backup/tolvanebackup_tolbox4k.done.tar.gz]",
                       "->NET RESTART OK",
                       "**** INSTALLING PLUGINS ****",
                       " Installing enigma2-plugin-extensions-tolweather\n",
                       " Installing enigma2-plugin-extensions-mediabox\n",
                       "**** PLUGINS INSTALLED ****",
                       "->WIZARD DISABLED",
                       "->SETTINGS file UPDATED",
                       "**** END - REBOOT ****"}),
      "")
      << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;

  // The odd names were archived and restored, never run; the same names pasted unquoted into a
  // shell line do make the markers, so their absence above means something.
  EXPECT_EQ(box.sh(kOwnedMarkers).out, "end\n");
  box.sh("sh " + kRoad + "/paste-unquoted.sh");
  EXPECT_EQ(box.sh(kOwnedMarkers).out,
            "owned-semi\nowned-sub\nowned-sub\nowned-tick\nowned-zip\nend\n");
}

// The online flashing source: the backup, then the hand-over checks.
TEST(Road, TheOnlineRoadHandsOverOnlyWhenItsChecksPass) {
  struct Case {
    const char* name;
    std::vector<Edit> edits;
    std::string last;   // the scenario's end
    std::string check;  // a shell line in the box afterwards, printing "ok"
  } cases[] = {
      {"ofgwrite present",
       {},
       "expect-screen FlashOnline\nexpect /media/hdd/images/flash\n",
       "test -x /usr/bin/ofgwrite && test -d /media/hdd/images/flash && echo ok"},
      {"ofgwrite absent",
       {{"ofgwrite yes", ""}},
       "expect ¡¡No se encontró ofgwrite!!\nanswer yes\nexpect-screen graviks\n",
       "test ! -e /usr/bin/ofgwrite && test ! -e /media/hdd/images && echo ok"},
      {"backup disk short of space",
       {{"partition hdd block", "partition hdd block 16M"}},
       "expect ¡¡No hay espacio libre suficiente en el dispositivo!!\n"
       "expect Necesita al menos 300Mb libres.\n",
       "test ! -e /media/hdd/images && echo ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadBox box(c.edits);
    ASSERT_EQ(box.made().status, 0) << box.made().err;
    box.scratch().profile("online-1.scn", readFile(kRoad + "/scenarios/online.scn") + c.last);
    Ran road = box.boot(box.scratch().path() + "/online", 1);
    EXPECT_EQ(road.status, 0) << road.err;
    // Whatever the checks say, the backup is made and its log block written.
    Ran after = box.sh("tar -tzf " + kArchive +
                       " | grep -c '^etc/enigma2/lamedb$'; grep -c -- '-> FLASH-ONLINE' "
                       "/media/hdd/backup/tolvanegraviks.log; " +
                       c.check);
    EXPECT_EQ(after.out, "1\n1\nok\n") << after.err;
  }
}

// The front end dies while the backup's tar writes: the previous archive is still there as ".old"
// and still lists; the cut archive never stands under the archive's name, so the next first start
// finds nothing to restore and unpacks nothing.
TEST(RoadFaults, AFrontEndKilledInTheBackupsTarLosesNothing) {
  // A 20 GiB hole of a file in the user list keeps tar busy long enough to be caught writing.
  RoadBox box({}, "file /etc/TolvaneGraviks.xml <<END\n/home/root/disk.img\nEND\n");
  ASSERT_EQ(box.made().status, 0) << box.made().err;
  Ran prepared = box.sh("mkdir -p /media/hdd/backup && tar -czf " + kArchive +
                        " -C / etc/enigma2/lamedb && truncate -s 20G /home/root/disk.img && "
                        "cp /etc/enigma2/settings /media/hdd/settings-before");
  ASSERT_EQ(prepared.status, 0) << prepared.err;

  // Killed once the previous archive is ".old" and tar writes the new one under its temporary
  // name.
  Ran killed = box.sh("sh " + kRoad + "/kill-when.sh " + kRoad + "/scenarios/road-1.scn '[ -f " +
                      kArchive + ".old ] && [ -s " + kArchive + ".part ]'");
  EXPECT_NE(killed.out.find("\ntar\n"), std::string::npos) << killed.out;
  EXPECT_NE(killed.out.find("enigma2\n"), std::string::npos) << killed.out;
  EXPECT_NE(killed.out.find("front end status 137\n"), std::string::npos) << killed.out;
  Ran archives = box.sh("ls /media/hdd/backup; tar -tzf " + kArchive + ".old; gzip -t " + kArchive +
                        ".part 2>/dev/null || echo cut");
  EXPECT_EQ(archives.out,
            "tolvanebackup_tolbox4k.tar.gz.old\ntolvanebackup_tolbox4k.tar.gz.part\n"
            "tolvanegraviks.log\netc/enigma2/lamedb\ncut\n")
      << archives.err;

  // The next first start finds no archive: no restore is offered, nothing is unpacked.
  ASSERT_EQ(box.sh("sed -i 's/^config.misc.firstrun=false$/config.misc.firstrun=true/' "
                   "/etc/enigma2/settings && cp /etc/enigma2/settings /media/hdd/settings-first")
                .status,
            0);
  Ran first = box.boot(kRoad + "/scenarios/cut-archive", 1);
  EXPECT_EQ(first.status, 0) << first.err;
  Ran after = box.sh(
      "ls /media/hdd/backup; cmp /etc/enigma2/settings /media/hdd/settings-first && echo same; "
      "grep -c '^->Restored' /media/hdd/backup/tolvanegraviks.log");
  EXPECT_EQ(after.out,
            "tolvanebackup_tolbox4k.tar.gz.old\ntolvanebackup_tolbox4k.tar.gz.part\n"
            "tolvanegraviks.log\nsame\n0\n")
      << after.err;
}

// The restore with the feed down and a network restart that never reports, or with an index
// update that never ends: the 120 s cover and the 300 s bound carry it on, every package fails
// and is logged, and it still ends in its reboot with every file back and the stick no longer
// forcing a flash.
TEST(RoadFaults, AFeedThatFailsOrHangsStillEndsInTheReboot) {
  struct Case {
    const char* name;
    const char* fault;
    const char* network;
    std::vector<std::string> entries;  // in the restore log between the unpack and the end
  } cases[] = {
      {"feed down, network silent",
       "fault update fail\n",
       "network never",
       {" ERROR Installing enigma2-plugin-extensions-tolweather\n"}},
      {"index update hangs",
       "fault update hang\n",
       "network reports-after 1500",
       {"->NET RESTART OK\n", "->ERROR [opkg update did not end within 300 s: stopped]\n",
        " ERROR Installing enigma2-plugin-extensions-tolweather\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch images;
    std::string image = readFile(kSource + "/box/profiles/demo-new.profile");
    image.replace(image.find("network reports-after 1500"), 26, c.network);
    RoadBox box({}, c.fault, images.profile("new.profile", image));
    ASSERT_EQ(box.made().status, 0) << box.made().err;
    ASSERT_EQ(box.sh("sh -eu " + kRoad + "/setup.sh").status, 0);
    box.scratch().profile("faults-1.scn", readFile(kRoad + "/scenarios/road-1.scn"));
    box.scratch().profile("faults-2.scn", readFile(kRoad + "/scenarios/restore-faults.scn"));
    box.scratch().profile("faults-3.scn", readFile(kRoad + "/scenarios/road-3.scn"));

    // The network restart and the package manager are child processes, which the clock follows
    // in real time: a fast clock keeps the 120 s cover and the 300 s bound short.
    Ran road = box.boot(box.scratch().path() + "/faults", 3, "100");
    ASSERT_EQ(road.status, 0) << road.err;
    EXPECT_EQ(bootLines(road.out), kFlashed);
    Ran compared = box.sh("sh " + kRoad +
                          "/snapshot.sh | diff /media/hdd/snapshot-before - && "
                          "ls /media/usb/tolbox/tb4k; opkg list-installed");
    EXPECT_EQ(compared.out, kStickReset + "enigma2-plugin-extensions-tolepg - 3.0-r2\n")
        << compared.err;
    const std::string log = box.sh("cat /media/hdd/backup/tolvanegraviks.log").out;
    std::vector<std::string> order = {"RESTORE MODE", kMarkerEntries, "->BACKUP RENAMED["};
    order.insert(order.end(), c.entries.begin(), c.entries.end());
    order.insert(order.end(), {" ERROR Installing enigma2-plugin-extensions-mediabox\n",
                               "->SETTINGS file UPDATED", "**** END - REBOOT ****"});
    EXPECT_EQ(outOfOrder(log, order), "") << log;
    if (std::string(c.network) == "network never") {
      EXPECT_EQ(log.find("NET RESTART OK"), std::string::npos) << log;
    }
  }
}

// "No" to leaving the restore during the countdown keeps the user in it: green then runs the
// restore to its end, and the restored receiver flashes nothing more.
TEST(RoadFaults, NoToLeavingKeepsTheUserInTheRestore) {
  RoadBox box;
  ASSERT_EQ(box.made().status, 0) << box.made().err;
  ASSERT_EQ(box.sh("sh -eu " + kRoad + "/setup.sh").status, 0);
  const std::string scenarios = box.scratch().path() + "/stay";
  box.scratch().profile("stay-1.scn", readFile(kRoad + "/scenarios/road-1.scn"));
  box.scratch().profile("stay-2.scn", readFile(kRoad + "/scenarios/stay-2.scn"));
  box.scratch().profile("stay-3.scn", readFile(kRoad + "/scenarios/road-3.scn"));
  Ran road = box.boot(scenarios, 3);
  ASSERT_EQ(road.status, 0) << road.err;
  EXPECT_EQ(bootLines(road.out), kFlashed);
  Ran after = box.sh("ls /media/hdd/backup /media/usb/tolbox/tb4k");
  EXPECT_EQ(after.out,
            "/media/hdd/backup:\ntolvanebackup_tolbox4k.done.tar.gz\ntolvanegraviks.log\n"
            "tolvanegraviks.log.bk\n\n/media/usb/tolbox/tb4k:\n" +
                kStickReset)
      << after.err;
  const std::string log = box.sh("cat /media/hdd/backup/tolvanegraviks.log").out;
  EXPECT_EQ(
      outOfOrder(log, {"->Restored[" + kArchive + "]", kMarkerEntries,
                       "->BACKUP RENAMED[/media/hdd/backup/tolvanebackup_tolbox4k.done.tar.gz]",
                       "**** END - REBOOT ****"}),
      "")
      << log;
  EXPECT_EQ(log.find("->USER CANCELED"), std::string::npos) << log;
}

// The first start ends early in three ways, each giving the restore up: the user
// declines during the countdown, the new image refuses the restore, the archive does not unpack
// and the user leaves. Each resets the stick, so that the receiver does not flash the same image
// again at its next boot, and adds no reboot of its own.
TEST(RoadFaults, EveryEarlyEndOfTheFirstStartLeavesTheStickUnableToFlashAgain) {
  struct Case {
    const char* name;
    const char* version;  // of the new image
    bool breakArchive;    // cut in half between the backup and the flash
    const char* scenario;
    const char* backupFolder;  // what the backup folder holds afterwards
  } cases[] = {
      {"declined", "7.3.001", false, "declined-2.scn",
       "tolvanebackup_tolbox4k.cancel.tar.gz\ntolvanegraviks.log\ntolvanegraviks.log.bk\n"},
      {"refused", "7.2.001", false, "refused-2.scn",
       "tolvanebackup_tolbox4k.tar.gz\ntolvanegraviks.log\n"},
      {"broken archive", "7.3.001", true, "broken-archive-2.scn",
       "tolvanebackup_tolbox4k.cancel.tar.gz\ntolvanegraviks.log\ntolvanegraviks.log.bk\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The new image in that version: its profile, and the update wizard's texts about its zip.
    const std::string version = c.version;
    const auto versioned = [](std::string text, const std::string& from, const std::string& to) {
      for (size_t at = text.find(from); at != std::string::npos;
           at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
      return text;
    };
    Scratch images;
    RoadBox box({}, "",
                images.profile(
                    "new.profile",
                    versioned(readFile(kSource + "/box/profiles/demo-new.profile"), "image 7.3 001",
                              "image " + version.substr(0, 3) + " " + version.substr(4))));
    ASSERT_EQ(box.made().status, 0) << box.made().err;
    ASSERT_EQ(box.sh("sh -eu " + kRoad + "/setup.sh").status, 0);
    const std::string scenarios = box.scratch().path() + "/early";
    box.scratch().profile("early-1.scn",
                          versioned(readFile(kRoad + "/scenarios/road-1.scn"), "7.3.001", version));
    box.scratch().profile("early-2.scn", readFile(kRoad + "/scenarios/" + c.scenario));

    // The update wizard prepares the stick and asks for the reboot.
    Ran update = box.boot(scenarios, 1);
    ASSERT_EQ(update.status, 42) << update.err;
    if (c.breakArchive) {
      ASSERT_EQ(box.sh("truncate -s $(($(stat -c %s " + kArchive + ") / 2)) " + kArchive).status,
                0);
    }
    Ran first = box.switchedOffAndOn(scenarios);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(bootLines(first.out), std::string("boot 1\nboot 2: flashed ") + c.version +
                                        " from /media/usb/tolbox/tb4k\n");
    Ran after = box.sh("ls /media/usb/tolbox/tb4k; ls /media/hdd/backup");
    EXPECT_EQ(after.out, kStickReset + c.backupFolder) << after.err;
    const std::string log = box.sh("cat /media/hdd/backup/tolvanegraviks.log").out;
    EXPECT_NE(log.find(kMarkerEntries), std::string::npos) << log;
    EXPECT_EQ(log.find("->Restored["), std::string::npos) << log;
    EXPECT_EQ(log.find("END - REBOOT"), std::string::npos) << log;

    EXPECT_EQ(bootLines(box.switchedOffAndOn().out), kNoUpdate);
  }
}

// The receiver is switched off while a package install hangs, after the unpack: the stick was
// reset with the archive's done name, so the next boot keeps the restored image and its files.
TEST(RoadFaults, AReceiverSwitchedOffDuringTheInstallationKeepsWhatWasRestored) {
  RoadBox box({}, "fault install enigma2-plugin-extensions-mediabox hang\n");
  ASSERT_EQ(box.made().status, 0) << box.made().err;
  ASSERT_EQ(box.sh("sh -eu " + kRoad + "/setup.sh").status, 0);
  // Boot 2, the new image's first start, is cut during its countdown: that may flash again.
  box.scratch().profile("cut-1.scn", readFile(kRoad + "/scenarios/road-1.scn"));
  box.scratch().profile("cut-2.scn", readFile(kRoad + "/scenarios/countdown-2.scn"));
  Ran flashed = box.boot(box.scratch().path() + "/cut", 2);
  ASSERT_EQ(flashed.status, 0) << flashed.err;
  ASSERT_EQ(bootLines(flashed.out),
            "boot 1\nboot 2: flashed 7.3.001 from /media/usb/tolbox/tb4k\n");

  Ran killed = box.sh("sh " + kRoad + "/kill-when.sh " + kRoad +
                      "/scenarios/hanging-install.scn \"grep -qs 'Installing "
                      "enigma2-plugin-extensions-mediabox' /media/hdd/backup/tolvanegraviks.log && "
                      "cat /proc/[0-9]*/comm 2>/dev/null | grep -qx opkg\" --scale 100");
  EXPECT_NE(killed.out.find("opkg\n"), std::string::npos) << killed.out;
  EXPECT_NE(killed.out.find("front end status 137\n"), std::string::npos) << killed.out;

  EXPECT_EQ(bootLines(box.switchedOffAndOn().out), kNoUpdate);
  Ran compared = box.sh("sh " + kRoad +
                        "/snapshot.sh | diff /media/hdd/snapshot-before - && "
                        "ls /media/usb/tolbox/tb4k /media/hdd/backup");
  EXPECT_EQ(compared.out,
            "/media/hdd/backup:\ntolvanebackup_tolbox4k.done.tar.gz\ntolvanegraviks.log\n\n"
            "/media/usb/tolbox/tb4k:\n" +
                kStickReset)
      << compared.err;
}

}  // namespace
