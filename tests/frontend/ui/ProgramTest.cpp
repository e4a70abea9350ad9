// The enigma2 program run headless with scenarios: it drives a test plugin's screen, dumps what
// it draws, names a failing step, runs the first start only while config.misc.firstrun is true,
// and ends with the reboot statuses when the box's reboot signals it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "frontend/Receiver.h"
#include "tests/support/TempFolder.h"

namespace {

class ProgramTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return folder_.file(name); }
  void write(const std::string& name, const std::string& text) const { folder_.write(name, text); }
  std::string read(const std::string& name) const { return folder_.read(name); }

  // Runs the program on `scenario` with the test plugin's folder and a settings folder of the
  // test's own; returns its exit status (-1 when it did not exit normally).
  int run(const std::string& scenario) {
    write("scenario", scenario);
    pid_t child = ::fork();
    if (child == 0) {
      ::setenv("E2_SCOPE_PLUGINS", E2_TEST_PLUGINS, 1);
      ::setenv("E2_SCOPE_CONFIG", folder_.path().c_str(), 1);
      ::setenv("E2_SCOPE_LANGUAGE", folder_.path().c_str(), 1);
      ::setenv("LANGUAGE", "en", 1);
      std::string err = path("stderr");
      std::freopen(err.c_str(), "w", stderr);
      std::string scenarioFile = path("scenario");
      std::string dumpFile = path("dump");
      ::execl(E2_PROGRAM, "enigma2", "--scenario", scenarioFile.c_str(), "--dump", dumpFile.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TempFolder folder_;
};

// Given the first start done, when a scenario opens the test plugin from the plugin menu and
// from the "extended" menu (through MENU and with the menu step), answers its question and waits
// for its timer, then every step holds, the program ends with 0 and the dump shows the screens with
// their texts.
TEST_F(ProgramTest, AScenarioDrivesAPluginScreenAndTheDumpShowsIt) {
  write("settings", "config.misc.firstrun=false\n");
  int status = run(R"(# the test plugin's screen
expect-screen InfoBar
open-plugin UI test plugin
expect-screen UiTestScreen
expect-title UI test
expect-widget status Ready
expect fox jumps over the lazy dog near the riverbank
expect Timer fired
press GREEN
expect Really go on?
expect-widget list > Yes
answer yes
expect-widget status Done
expect-not Really go on?
press EXIT
expect-screen PluginBrowser
press EXIT 2
press MENU
expect-screen MainMenu
select Extended
press OK
expect-screen Menu
select UI test entry
press OK
expect-screen UiTestScreen
press EXIT
press EXIT
press EXIT
expect-screen InfoBar
menu extended
expect-title Extended
expect UI test entry
)");
  EXPECT_EQ(status, 0) << read("stderr");
  std::string dump = read("dump");
  EXPECT_NE(dump.find("screen=UiTestScreen title=UI test"), std::string::npos);
  EXPECT_NE(dump.find("Really go on?"), std::string::npos);
  EXPECT_NE(dump.find("Done"), std::string::npos);
  // The timer fired at 2000 ms of front-end time, and the frame that shows it says so.
  std::smatch frame;
  auto at = dump.find("Timer fired");
  ASSERT_NE(at, std::string::npos);
  std::string before = dump.substr(0, at);
  std::string header = before.substr(before.rfind("--- frame"));
  ASSERT_TRUE(std::regex_search(header, frame, std::regex("t=([0-9]+)")));
  int64_t t = std::stoll(frame[1]);
  EXPECT_GE(t, 2000);
  EXPECT_LT(t, 2100);
}

TEST_F(ProgramTest, AFailingStepIsNamedWithItsLine) {
  write("settings", "config.misc.firstrun=false\n");
  struct Case {
    const char* scenario;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"timeout 500\nexpect-screen InfoBar\n\nexpect Nothing like this\npress OK\n", 1,
       "scenario:4: expect Nothing like this: not on screen (screen InfoBar)\n"},
      {"expect-widget hint Press MENU\nexpect-widget hint Press OK\n", 1,
       "scenario:2: expect-widget hint Press OK: widget 'hint' shows 'Press MENU for the main "
       "menu' (screen InfoBar)\n"},
      {"open-plugin No such plugin\n", 1,
       "scenario:1: open-plugin No such plugin: no plugin named 'No such plugin' in the plugin "
       "menu (screen InfoBar)\n"},
      {"answer yes\n", 1, "scenario:1: answer yes: no message box on top (screen InfoBar)\n"},
      {"press OK\npres OK\n", 2, "scenario:2: unknown step 'pres OK'\n"},
      {"press PLAY\n", 2, "scenario:1: unknown key in 'press PLAY'\n"},
      {"wait soon\n", 2, "scenario:1: bad milliseconds in 'wait soon'\n"},
      {"shell true\nshell exit 3\n", 1,
       "scenario:2: shell exit 3: ended with status 3 (screen InfoBar)\n"},
      {"shell\n", 2, "scenario:1: missing text in 'shell'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    EXPECT_EQ(run(c.scenario), c.status);
    std::string err = read("stderr");
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

// Given a settings file without config.misc.firstrun, then the plugin's first-start wizard runs
// first, then the front end's welcome, whose OK saves firstrun false; the next start goes
// straight to the idle screen.
TEST_F(ProgramTest, TheFirstStartRunsOnlyWhileFirstrunIsTrue) {
  write("settings", "config.misc.unknown_key=kept\n");
  EXPECT_EQ(run(R"(expect-screen UiTestWizard
expect First start of the UI test plugin: hello
press OK
expect-screen StartWizard
expect Welcome
press OK
expect-screen InfoBar
)"),
            0)
      << read("stderr");
  EXPECT_EQ(read("settings"), "config.misc.firstrun=false\nconfig.misc.unknown_key=kept\n");
  EXPECT_EQ(run("timeout 0\nexpect-screen InfoBar\n"), 0) << read("stderr");
}

// The box's reboot program signals the front end through E2_FRONTEND_PID: SIGUSR1 saves the
// settings and ends with kExitReboot, SIGUSR2 ends at once with kExitRebootForced, unsaved;
// the steps after the signal never run.
TEST_F(ProgramTest, TheRebootSignalsEndTheProgramWithTheirStatus) {
  struct Case {
    const char* key;
    int status;
    bool saved;
  };
  const Case cases[] = {{"RED", kExitReboot, true}, {"YELLOW", kExitRebootForced, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    write("settings", "config.misc.firstrun=false\n");
    int status = run(std::string("open-plugin UI test plugin\npress GREEN\nanswer yes\n") +
                     "expect-widget status Done\npress " + c.key + "\nexpect Never shown\n");
    EXPECT_EQ(status, c.status) << read("stderr");
    EXPECT_EQ(read("settings").find("config.misc.epgcache_filename=/media/usb/epg.dat") !=
                  std::string::npos,
              c.saved)
        << read("settings");
  }
}

}  // namespace
