// The box's package manager: the feed, install and list, and the feed's faults, with opkg's exit
// statuses and messages.

#include <gtest/gtest.h>

#include <csignal>

#include "tests/box/BoxRunner.h"

namespace {

using boxtest::killAfterOutput;
using boxtest::Ran;
using boxtest::runBox;
using boxtest::Scratch;
using boxtest::sh;

// Runs opkg commands in a box through shell scripts and compares their output and exit status with
// exact expected text. The fixture builds a box from this profile before each test, so what one
// test updates or installs is gone for the next. Within a test the box keeps its state from script
// to script, so their order matters: a feed package can be installed only after "opkg update" has
// filled the lists. Commands that hang go through killAfterOutput, which ends them once the
// awaited text has appeared.
const char* kFeedReceiver =
    "boxtype tolbox4k\n"
    "image 7.1 004\n"
    "package enigma2-plugin-extensions-foo 2.0-r1 installed\n"
    "package enigma2-plugin-extensions-bar 1.0 feed\n"
    "package enigma2-plugin-extensions-broken 1.0 feed\n"
    "package enigma2-plugin-extensions-stuck 1.0 feed\n"
    "package rival 1.0 feed /usr/lib/enigma2/python/Plugins/Extensions/foo/plugin.py\n"
    "fault install enigma2-plugin-extensions-broken fail\n"
    "fault install enigma2-plugin-extensions-stuck hang\n";

class OpkgTest : public ::testing::Test {
 protected:
  // The ASSERT returns from make alone, so a test that calls make itself runs on after a failed
  // build. The path is the same at each call, so a second make in one test builds where the first
  // box stood.
  void make(const std::string& profile) {
    box_ = scratch_.path() + "/box";
    Ran made = runBox({"make", scratch_.profile("r.profile", profile), box_});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  void SetUp() override { make(kFeedReceiver); }
  Ran inBox(const std::string& script) { return sh(box_, script); }

  Scratch scratch_;
  std::string box_;
};

TEST_F(OpkgTest, InstallsFromTheFeedAndListsWhatIsInstalled) {
  Ran before = inBox("opkg list-installed");
  EXPECT_EQ(before.out, "enigma2-plugin-extensions-foo - 2.0-r1\n");
  Ran update = inBox("opkg update");
  EXPECT_EQ(update.status, 0);
  EXPECT_EQ(update.out, "Downloading file:///srv/feed/Packages.\nUpdated source 'tolvane'.\n");
  Ran install = inBox("opkg install enigma2-plugin-extensions-bar");
  EXPECT_EQ(install.status, 0) << install.err;
  EXPECT_EQ(install.out,
            "Installing enigma2-plugin-extensions-bar (1.0) on root.\n"
            "Downloading file:///srv/feed/enigma2-plugin-extensions-bar_1.0_all.ipk.\n"
            "Configuring enigma2-plugin-extensions-bar.\n");
  // The profile gives bar no path, so it gets the default Extensions/bar/plugin.py. The file's one
  // line names its path, package and version, which lets a test tell whose copy is in place.
  Ran after = inBox(
      "opkg list-installed; cat /usr/lib/enigma2/python/Plugins/Extensions/bar/plugin.py; "
      "cat /var/lib/opkg/info/enigma2-plugin-extensions-bar.list");
  EXPECT_EQ(after.out,
            "enigma2-plugin-extensions-foo - 2.0-r1\n"
            "enigma2-plugin-extensions-bar - 1.0\n"
            "# /usr/lib/enigma2/python/Plugins/Extensions/bar/plugin.py of "
            "enigma2-plugin-extensions-bar 1.0\n"
            "/usr/lib/enigma2/python/Plugins/Extensions/bar/plugin.py\n");
  // Installing the same version again counts as success and downloads nothing: the one line of
  // output has no "Downloading" before it.
  Ran again = inBox("opkg install enigma2-plugin-extensions-bar");
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out,
            "Package enigma2-plugin-extensions-bar (1.0) installed in root is up to date.\n");
}

TEST_F(OpkgTest, ThePackagesOfTheFeedAreRealIpkArchives) {
  // The scripts use plain ar and tar, so the archive has to be readable without opkg. The order of
  // the members is checked too, as "ar t" lists them in archive order.
  Ran r = inBox(
      "cd /tmp && ar t /srv/feed/enigma2-plugin-extensions-bar_1.0_all.ipk && "
      "ar p /srv/feed/enigma2-plugin-extensions-bar_1.0_all.ipk control.tar.gz | tar -xzO "
      "./control");
  EXPECT_EQ(r.out,
            "debian-binary\ncontrol.tar.gz\ndata.tar.gz\n"
            "Package: enigma2-plugin-extensions-bar\nVersion: 1.0\nArchitecture: all\n"
            "Maintainer: Tolvane\nDescription: enigma2-plugin-extensions-bar\n")
      << r.err;
}

TEST_F(OpkgTest, FailuresGiveOpkgsStatusAndMessages) {
  const std::string cannot = "opkg_install_cmd: Cannot install package ";
  // The cases share one box and run in this order. The first needs the lists still empty: after
  // any of the later updates bar would install, and the final list of installed packages would
  // change as well.
  struct {
    const char* script;
    int status;
    // A std::string, unlike the script, because most of the messages are put together with
    // `cannot` at run time.
    std::string err;
  } cases[] = {
      // Before "opkg update" the lists are empty, as on a fresh image.
      {"opkg install enigma2-plugin-extensions-bar", 255,
       "Collected errors:\n * " + cannot + "enigma2-plugin-extensions-bar.\n"},
      {"opkg update >/dev/null; opkg install nothing-such", 255,
       "Collected errors:\n * " + cannot + "nothing-such.\n"},
      {"opkg update >/dev/null; opkg install enigma2-plugin-extensions-broken", 255,
       "Collected errors:\n"
       " * opkg_download: Failed to download "
       "file:///srv/feed/enigma2-plugin-extensions-broken_1.0_all.ipk, wget returned 4.\n"
       " * opkg_install_pkg: Failed to download enigma2-plugin-extensions-broken. Perhaps you "
       "need to run 'opkg update'?\n"
       " * " +
           cannot + "enigma2-plugin-extensions-broken.\n"},
      {"opkg update >/dev/null; opkg install rival", 255,
       "Collected errors:\n"
       " * check_data_file_clashes: Package rival wants to install file "
       "/usr/lib/enigma2/python/Plugins/Extensions/foo/plugin.py\n"
       "\tBut that file is already provided by package  * enigma2-plugin-extensions-foo\n"
       " * " +
           cannot + "rival.\n"},
      {"opkg frobnicate", 1,
       "usage: opkg update | list-installed | install [--force-overwrite] NAME...\n"},
  };
  for (const auto& c : cases) {
    Ran r = inBox(c.script);
    EXPECT_EQ(r.status, c.status) << c.script;
    EXPECT_EQ(r.err, c.err) << c.script;
  }
  // "Unknown package" goes to standard output while the collected errors go to standard error, so
  // the loop above does not see it. The output of the update is dropped to leave that line alone
  // in `out`.
  Ran unknown = inBox("opkg update >/dev/null; opkg install nothing-such");
  EXPECT_EQ(unknown.out, "Unknown package 'nothing-such'.\n");
  // Nothing failed was recorded as installed.
  Ran list = inBox("opkg list-installed");
  EXPECT_EQ(list.out, "enigma2-plugin-extensions-foo - 2.0-r1\n");
}

TEST_F(OpkgTest, ForceOverwriteTakesAnotherPackagesFileAndOneFailureFailsTheCommand) {
  // The failing package stands in the middle on purpose: bar after it must still be installed,
  // although the command as a whole ends with 255. The echo has to follow the install directly,
  // since the next command would overwrite $?.
  Ran r = inBox(
      "opkg update >/dev/null; opkg install --force-overwrite rival "
      "enigma2-plugin-extensions-broken enigma2-plugin-extensions-bar >/dev/null 2>&1; "
      "echo status=$?; opkg list-installed; "
      "cat /usr/lib/enigma2/python/Plugins/Extensions/foo/plugin.py");
  // foo stays listed as installed even though its plugin.py now holds rival's text; the overwrite
  // takes the file, not the package's record.
  EXPECT_EQ(r.out,
            "status=255\n"
            "enigma2-plugin-extensions-foo - 2.0-r1\nrival - 1.0\n"
            "enigma2-plugin-extensions-bar - 1.0\n"
            "# /usr/lib/enigma2/python/Plugins/Extensions/foo/plugin.py of rival 1.0\n");
}

TEST_F(OpkgTest, NamesAreDataNotShellText) {
  // The single quotes make the box's shell pass both names on as literal text, so /tmp/owned can
  // appear only if opkg itself runs them. In that case the last command would add "owned" to the
  // output.
  Ran r = inBox(
      "opkg update >/dev/null; opkg install 'x; touch /tmp/owned' '$(touch /tmp/owned)'; "
      "test -e /tmp/owned && echo owned");
  EXPECT_EQ(r.out,
            "Unknown package 'x; touch /tmp/owned'.\nUnknown package '$(touch /tmp/owned)'.\n");
}

TEST_F(OpkgTest, AHangingInstallRunsUntilItIsKilled) {
  // The update runs on its own so that its output does not mix with that of the killed command,
  // which is compared whole below.
  ASSERT_EQ(inBox("opkg update").status, 0);
  // The awaited text ends the "Downloading" line, the last one before the hang, so both lines are
  // out when the kill comes.
  Ran r = killAfterOutput(box_, "opkg install enigma2-plugin-extensions-stuck",
                          "enigma2-plugin-extensions-stuck_1.0_all.ipk.\n");
  // 143 is 128 + 15, the shell's status for a process ended by SIGTERM. The output already ended
  // its line, so the newline before "status=" shows as an empty line. There is no "Configuring"
  // line, as the install never got that far.
  EXPECT_EQ(r.out,
            "Installing enigma2-plugin-extensions-stuck (1.0) on root.\n"
            "Downloading file:///srv/feed/enigma2-plugin-extensions-stuck_1.0_all.ipk.\n"
            "\nstatus=143\n");
  EXPECT_EQ(inBox("opkg list-installed").out, "enigma2-plugin-extensions-foo - 2.0-r1\n");
}

TEST_F(OpkgTest, UpdateFaults) {
  // Replaces the box from SetUp, whose profile has no update fault. An update fault names no
  // package, unlike an install fault.
  make("boxtype tolbox4k\nimage 7.1 004\npackage a 1.0 feed\nfault update fail\n");
  Ran failed = inBox("opkg update");
  // A failed update ends with 1, where a failed install ends with 255.
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err,
            "Collected errors:\n * opkg_download: Failed to download "
            "file:///srv/feed/Packages, wget returned 4.\n");

  make("boxtype tolbox4k\nimage 7.1 004\npackage a 1.0 feed\nfault update hang\n");
  Ran hung = killAfterOutput(box_, "opkg update", "Downloading file:///srv/feed/Packages.\n");
  EXPECT_EQ(hung.out, "Downloading file:///srv/feed/Packages.\n\nstatus=143\n");
}

}  // namespace
