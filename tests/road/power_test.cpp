// The receiver switched off on the road: the stick's force markers decide whether the next start
// flashes, and the archive's name whether the restore runs, so each may change only once what it
// rests on is on disk. A trace of the system calls of the whole road shows that order; boxes
// killed at each step boundary and booted again show that every cut ends either in a flash
// followed by a whole restore or in no flash with the files already back. A killed box keeps the
// host's page cache, so the kills show what the next start does with what was written, and the
// trace shows that it was written out in time.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/box/BoxRunner.h"
#include "tests/road/RoadBox.h"

namespace {

using boxtest::bootLines;
using boxtest::Ran;
using boxtest::readFile;
using roadtest::kArchive;
using roadtest::kRoad;
using roadtest::outOfOrder;
using roadtest::RoadBox;

const std::string kStick = "/media/usb/tolbox/tb4k";
const std::string kBackupFolder = "/media/hdd/backup";
const std::string kDone = kBackupFolder + "/tolvanebackup_tolbox4k.done.tar.gz";
const std::string kLog = kBackupFolder + "/tolvanegraviks.log";
const std::string kScenarios = kRoad + "/scenarios/";

const std::string kFlashed = "boot 1\nboot 2: flashed 7.3.001 from " + kStick + "\n";
const std::string kNoUpdate = "boot 1\nboot 2: no update\n";

// One call of a trace written by traced.sh: the process and the call as strace shows it, or its
// end ("+++ exited with 0 +++").
struct Call {
  std::string pid;
  std::string text;
};

std::vector<Call> readTrace(const std::string& trace) {
  std::vector<Call> calls;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    Call call;
    std::string time;
    fields >> call.pid >> time >> std::ws;
    std::getline(fields, call.text);
    calls.push_back(call);
  }
  return calls;
}

bool startsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

using Match = std::function<bool(const Call&)>;

// rename(from, to), also as renameat or renameat2.
Match renamed(const std::string& from, const std::string& to) {
  return [=](const Call& call) {
    if (!startsWith(call.text, "rename")) return false;
    const size_t at = call.text.find("\"" + from + "\", ");
    return at != std::string::npos && call.text.find("\"" + to + "\"", at) != std::string::npos;
  };
}
// fsync (or fdatasync) of a descriptor open on the file or folder `path`.
Match flushed(const std::string& path) {
  return [=](const Call& call) {
    return (startsWith(call.text, "fsync(") || startsWith(call.text, "fdatasync(")) &&
           call.text.find("<" + path + ">)") != std::string::npos;
  };
}
Match synced() {
  return [](const Call& call) { return startsWith(call.text, "sync()"); };
}
// syncfs of a descriptor open on `path`: the whole file system that holds it.
Match flushedFileSystem(const std::string& path) {
  return [=](const Call& call) {
    return startsWith(call.text, "syncfs(") &&
           call.text.find("<" + path + ">)") != std::string::npos;
  };
}
// A write to the file `path` whose data holds `data`.
Match wrote(const std::string& path, const std::string& data) {
  return [=](const Call& call) {
    if (!startsWith(call.text, "write(")) return false;
    const size_t at = call.text.find("<" + path + ">, \"");
    return at != std::string::npos && call.text.find(data, at) != std::string::npos;
  };
}
// The creation of the file `path` by an open that may create it.
Match created(const std::string& path) {
  return [=](const Call& call) {
    return (startsWith(call.text, "open") || startsWith(call.text, "creat")) &&
           call.text.find("\"" + path + "\"") != std::string::npos &&
           (startsWith(call.text, "creat") || call.text.find("O_CREAT") != std::string::npos) &&
           call.text.find(" = -1 ") == std::string::npos;
  };
}
// The end of the process that started `program` with arguments beginning with `arguments`.
Match ended(const std::vector<Call>& calls, const std::string& program,
            const std::string& arguments) {
  std::string pid = "none";
  for (const Call& call : calls)
    if (startsWith(call.text, "execve(\"" + program + "\", [" + arguments)) {
      pid = call.pid;
      break;
    }
  return [=](const Call& call) {
    return call.pid == pid && startsWith(call.text, "+++ exited with ");
  };
}

// The first of `steps` (what it is, how its call is known) that does not come after the one
// before it in `calls`; "" when all do.
std::string firstOutOfOrder(const std::vector<Call>& calls,
                            const std::vector<std::pair<std::string, Match>>& steps) {
  size_t at = 0;
  for (const auto& [what, matches] : steps) {
    while (at < calls.size() && !matches(calls[at])) ++at;
    if (at == calls.size()) return what;
    ++at;
  }
  return "";
}

// How the archive gives up its name (`retired`: its done or cancel name), as every road of the
// first start does it: the stick disarmed and its image folder flushed, then the rename, then the
// backup folder flushed.
std::vector<std::pair<std::string, Match>> retiredAfterDisarming(const std::string& retired,
                                                                 const std::string& what) {
  return {{"the stick disarmed", renamed(kStick + "/force", kStick + "/noforce")},
          {"the stick's image folder flushed", flushed(kStick)},
          {"the archive's " + what, renamed(kArchive, retired)},
          {"the backup folder flushed", flushed(kBackupFolder)}};
}

// The index of the last call that `matches`, or -1.
int lastOf(const std::vector<Call>& calls, const Match& matches) {
  for (size_t i = calls.size(); i-- > 0;)
    if (matches(calls[i])) return static_cast<int>(i);
  return -1;
}
// The index of the first call that `matches`, or -1.
int firstOf(const std::vector<Call>& calls, const Match& matches) {
  for (size_t i = 0; i < calls.size(); ++i)
    if (matches(calls[i])) return static_cast<int>(i);
  return -1;
}

// The trace's renames, flushes and program starts (but the shell's), for a failure message.
std::string digest(const std::vector<Call>& calls) {
  std::string lines;
  for (const Call& call : calls)
    if (startsWith(call.text, "rename") || startsWith(call.text, "fsync") ||
        startsWith(call.text, "fdatasync") || startsWith(call.text, "sync") ||
        (startsWith(call.text, "execve") && !startsWith(call.text, "execve(\"/bin/sh\"")))
      lines += call.pid + " " + call.text.substr(0, 120) + "\n";
  return lines;
}

// The user's files as the snapshot before the road had them: "whole" when they all are, else
// the start of the difference.
std::string configuration(const RoadBox& box) {
  Ran compared = box.sh("sh " + kRoad +
                        "/snapshot.sh | diff /media/hdd/snapshot-before - >/tmp/changed && echo "
                        "whole || head -4 /tmp/changed");
  return compared.out + compared.err;
}

// A road box with the user's files and their snapshot, booted up to the new image's first start
// when `firstStart`: the update wizard, the flash, and a first start left at its countdown.
void prepare(const RoadBox& box, bool firstStart) {
  ASSERT_EQ(box.made().status, 0) << box.made().err;
  Ran setup = box.sh("sh -eu " + kRoad + "/setup.sh");
  ASSERT_EQ(setup.status, 0) << setup.err;
  if (!firstStart) return;
  Ran update = box.boot(kScenarios + "road", 1);
  ASSERT_EQ(update.status, 42) << update.err;
  Ran flashed = box.switchedOffAndOn(kScenarios + "countdown");
  ASSERT_EQ(bootLines(flashed.out), kFlashed) << flashed.err;
}

TEST(PowerTrace, EachMarkerAndTheArchivesNameChangeOnlyOnceWhatTheyRestOnIsOnDisk) {
  RoadBox box;
  prepare(box, false);
  ASSERT_FALSE(HasFatalFailure());

  // Boot 1: the backup, then step 4 arms the stick.
  Ran update = box.sh("sh " + kRoad + "/traced.sh /media/hdd/trace-1 " + kScenarios + "road-1.scn");
  ASSERT_EQ(update.status, 42) << update.err;
  const std::vector<Call> armed = readTrace(box.sh("cat /media/hdd/trace-1").out);
  // The stick's file system holds the image, the backup disk's the archive and the log.
  for (const std::string& device : {std::string("/media/usb"), kBackupFolder}) {
    SCOPED_TRACE(device);
    EXPECT_EQ(firstOutOfOrder(
                  armed, {{"the new archive flushed", flushed(kArchive + ".part")},
                          {"the archive named", renamed(kArchive + ".part", kArchive)},
                          {"the backup folder flushed", flushed(kBackupFolder)},
                          {"the image unzipped on the stick",
                           ended(armed, "/usr/bin/unzip", "\"unzip\", \"-o\"")},
                          {"the log's summary block", wrote(kLog, "-> INFO[")},
                          {"the device's file system flushed", flushedFileSystem(device)},
                          {"the stick armed", renamed(kStick + "/noforce", kStick + "/force")}}),
              "")
        << digest(armed);
  }

  // The first start of the new image: the unpack, then the stick disarmed, then the done name.
  Ran flashed = box.switchedOffAndOn(kScenarios + "countdown");
  ASSERT_EQ(bootLines(flashed.out), kFlashed) << flashed.err;
  Ran restore =
      box.sh("sh " + kRoad + "/traced.sh /media/hdd/trace-2 " + kScenarios + "road-2.scn");
  ASSERT_EQ(restore.status, 43) << restore.err;
  const std::vector<Call> restored = readTrace(box.sh("cat /media/hdd/trace-2").out);
  std::vector<std::pair<std::string, Match>> steps = {
      {"the archive unpacked", ended(restored, "/usr/bin/tar", "\"tar\", \"-xzf\"")},
      {"the restored files flushed", synced()}};
  for (auto& step : retiredAfterDisarming(kDone, "done name")) steps.push_back(step);
  EXPECT_EQ(firstOutOfOrder(restored, steps), "") << digest(restored);
}

// A declined first start on a stick that can be reset: the disarming is on disk before the
// archive gives up its name, and the cancel name is flushed after.
TEST(PowerTrace, TheCancelNameComesOnlyOnceTheDisarmedStickIsOnDisk) {
  RoadBox box;
  prepare(box, true);
  ASSERT_FALSE(HasFatalFailure());
  Ran declined =
      box.sh("sh " + kRoad + "/traced.sh /media/hdd/trace-2 " + kScenarios + "declined-2.scn");
  ASSERT_EQ(declined.status, 0) << declined.err;
  const std::vector<Call> calls = readTrace(box.sh("cat /media/hdd/trace-2").out);
  const std::string cancel = kBackupFolder + "/tolvanebackup_tolbox4k.cancel.tar.gz";
  EXPECT_EQ(firstOutOfOrder(calls, retiredAfterDisarming(cancel, "cancel name")), "")
      << digest(calls);
}

// Given an image zip that brings its folder's marker itself, in place of "noforce" and listed
// before the image: the marker comes into existence only after the last write of the image's root
// file system, the log's "USB[" entry and a flush of the stick's and the backup disk's file
// systems; and the folder flashes at the next start.
TEST(PowerTrace, AZipsOwnMarkerArmsTheStickOnlyOverWhatIsOnDisk) {
  const std::string zip = "/media/usb/tolvane-7.3.001-tolbox4k_usb.zip";
  for (const std::string marker : {"force.update", "force"}) {
    SCOPED_TRACE(marker);
    RoadBox box;
    prepare(box, false);
    ASSERT_FALSE(HasFatalFailure());
    Ran rezipped = box.sh("rm -rf /tmp/z && mkdir /tmp/z && cd /tmp/z && unzip -q " + zip +
                          " && rm tolbox/tb4k/noforce && touch tolbox/tb4k/" + marker + " && rm " +
                          zip + " && zip -qr " + zip + " tolbox/tb4k/" + marker +
                          " tolbox && unzip -l " + zip + " | sed -n 4p");
    ASSERT_EQ(rezipped.status, 0) << rezipped.err;
    ASSERT_NE(rezipped.out.find("tolbox/tb4k/" + marker + "\n"), std::string::npos) << rezipped.out;

    Ran update =
        box.sh("sh " + kRoad + "/traced.sh /media/hdd/trace-1 " + kScenarios + "road-1.scn");
    ASSERT_EQ(update.status, 42) << update.err;
    const std::vector<Call> calls = readTrace(box.sh("cat /media/hdd/trace-1").out);
    const Match made = created(kStick + "/" + marker);
    ASSERT_GE(firstOf(calls, made), 0) << digest(calls);
    const int lastImageWrite = lastOf(calls, wrote(kStick + "/rootfs.tar.gz", ""));
    ASSERT_GE(lastImageWrite, 0) << digest(calls);
    EXPECT_LT(lastImageWrite, firstOf(calls, made));
    for (const std::string& device : {std::string("/media/usb"), kBackupFolder}) {
      SCOPED_TRACE(device);
      EXPECT_EQ(
          firstOutOfOrder(calls, {{"the log's USB entry", wrote(kLog, "\\n-> USB[")},
                                  {"the device's file system flushed", flushedFileSystem(device)},
                                  {"the zip's marker made", made}}),
          "")
          << digest(calls);
    }

    Ran flashed = box.switchedOffAndOn(kScenarios + "countdown");
    EXPECT_EQ(bootLines(flashed.out), kFlashed) << flashed.err;
  }
}

// A switch-off at a step boundary: just before a rename (strace holds it and kills the front end
// as it enters the call) or just after a change (kill-when.sh sees it on disk).
struct Cut {
  const char* name;
  bool firstStart;    // in the new image's first start, else in the update wizard
  std::string held;   // the rename of this path is held; "" for a kill after `done`
  std::string done;   // a shell test that holds right after the cut
  bool flashesAgain;  // the next start flashes (and the restore runs in full)
};

void PrintTo(const Cut& cut, std::ostream* out) {
  *out << cut.name;
}

class PowerCut : public testing::TestWithParam<Cut> {};

TEST_P(PowerCut, TheNextStartFlashesAndRestoresInFullOrKeepsTheFilesWithoutAFlash) {
  const Cut& cut = GetParam();
  RoadBox box;
  prepare(box, cut.firstStart);
  ASSERT_FALSE(HasFatalFailure());

  const std::string scenario = kScenarios + (cut.firstStart ? "road-2.scn" : "road-1.scn");
  Ran killed = cut.held.empty()
                   ? box.sh("sh " + kRoad + "/kill-when.sh " + scenario + " '" + cut.done + "'")
                   : box.sh("sh " + kRoad + "/cut-before.sh " + cut.held + " " + scenario);
  EXPECT_NE(killed.out.find("front end status 137\n"), std::string::npos) << killed.out;
  if (!cut.held.empty()) {
    EXPECT_NE(killed.out.find("\"" + cut.held + "\", "), std::string::npos) << killed.out;
  }
  EXPECT_EQ(box.sh(cut.done + " && echo cut there").out, "cut there\n");

  Ran next = box.switchedOffAndOn(kScenarios + "road");
  if (cut.flashesAgain) {
    ASSERT_EQ(bootLines(next.out), kFlashed) << next.err;
    EXPECT_EQ(next.status, 43) << next.err;  // the restore's forced reboot
    EXPECT_EQ(box.sh("ls " + kBackupFolder + " | grep tar.gz").out,
              "tolvanebackup_tolbox4k.done.tar.gz\n");
  } else {
    EXPECT_EQ(bootLines(next.out), kNoUpdate) << next.err;
  }
  EXPECT_EQ(configuration(box), "whole\n");
  // The archive has its done name now: the stick flashes no more.
  if (cut.flashesAgain) {
    EXPECT_EQ(bootLines(box.switchedOffAndOn().out), kNoUpdate);
  }
}

INSTANTIATE_TEST_SUITE_P(
    AtEachStepBoundary, PowerCut,
    testing::Values(Cut{"BeforeTheArming", false, kStick + "/noforce",
                        "[ -f " + kStick + "/noforce ] && [ ! -e " + kStick + "/force ]", false},
                    Cut{"AfterTheArming", false, "", "[ -f " + kStick + "/force ]", true},
                    Cut{"BeforeTheMarkerStep", true, kStick + "/force",
                        "[ -f " + kStick + "/force ] && [ -f " + kArchive + " ]", true},
                    Cut{"BeforeTheDoneName", true, kArchive,
                        "[ -f " + kStick + "/noforce ] && [ ! -e " + kStick + "/force ] && [ -f " +
                            kArchive + " ]",
                        false},
                    Cut{"AfterTheDoneName", true, "", "[ -f " + kDone + " ]", false}),
    [](const testing::TestParamInfo<Cut>& cut) { return std::string(cut.param.name); });

// A folder where a marker's "no" form goes: the restore says the move failed, claims no reset,
// and removes the marker instead, so the stick flashes no more.
TEST(PowerMarkers, AFolderInTheWayOfAMarkersNoFormIsToldAndTheMarkerRemoved) {
  struct Case {
    const char* name;
    std::string prepare;  // after the update wizard, before the flash
    std::string marker;   // the marker that cannot be renamed
  } cases[] = {
      {"a folder at noforce", "mkdir " + kStick + "/noforce", "force"},
      {"a folder at noforce.update",
       "mv " + kStick + "/force " + kStick + "/force.update && mkdir " + kStick + "/noforce.update",
       "force.update"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadBox box;
    prepare(box, false);
    ASSERT_FALSE(HasFatalFailure());
    Ran update = box.boot(kScenarios + "road", 1);
    ASSERT_EQ(update.status, 42) << update.err;
    ASSERT_EQ(box.sh(c.prepare).status, 0);

    Ran first = box.switchedOffAndOn(kScenarios + "road");
    ASSERT_EQ(bootLines(first.out), kFlashed) << first.err;
    EXPECT_EQ(configuration(box), "whole\n");
    const std::string log = box.sh("cat " + kLog).out;
    const std::string restoreLog = log.substr(log.find("RESTORE MODE"));
    const std::string marker = kStick + "/" + c.marker;
    EXPECT_EQ(outOfOrder(restoreLog, {"\n->ERROR [" + marker + " cannot be moved to " + kStick +
                                          "/no" + c.marker + ": ",
                                      "\n-> MARKER REMOVED[" + marker + "]"}),
              "")
        << restoreLog;
    EXPECT_EQ(restoreLog.find("NOFORCE RESTORED"), std::string::npos) << restoreLog;
    EXPECT_EQ(restoreLog.find("FORCE RENAMED TO NOFORCE"), std::string::npos) << restoreLog;
    EXPECT_EQ(box.sh("[ ! -e " + kStick + "/force ] && [ ! -e " + kStick +
                     "/force.update ] && echo disarmed")
                  .out,
              "disarmed\n");

    EXPECT_EQ(bootLines(box.switchedOffAndOn().out), kNoUpdate);
  }
}

// The restore screen opened by TEXT three times at the update wizard's last step, on an image the
// restore refuses: it leaves the stick armed, and green on the wizard still reboots into a flash.
TEST(PowerText, ARefusingRestoreScreenOpenedFromTheUpdateWizardLeavesTheStickArmed) {
  RoadBox box({roadtest::Edit{"image 7.1 004", "image 7.2 001"}});
  ASSERT_EQ(box.made().status, 0) << box.made().err;
  box.scratch().profile("text-1.scn", readFile(kScenarios + "text-refused-1.scn"));
  box.scratch().profile("text-2.scn", readFile(kScenarios + "countdown-2.scn"));
  Ran road = box.boot(box.scratch().path() + "/text", 2);
  EXPECT_EQ(road.status, 0) << road.err;
  EXPECT_EQ(bootLines(road.out), kFlashed);
}

}  // namespace
