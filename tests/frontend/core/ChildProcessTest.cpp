#include "frontend/ChildProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>

#include "frontend/eTimer.h"
#include "tests/frontend/core/LoopHelpers.h"

namespace {

class Children : public ::testing::Test {
 protected:
  void SetUp() override { MainLoop::instance().setClock(ClockMode::Virtual); }

  struct Watched {
    std::vector<std::string> lines;
    int exitStatus = -1;
    int exits = 0;
    ChildProcess::Callbacks callbacks() {
      return {[this](const std::string& line) { lines.push_back(line); },
              [this](int status) {
                exitStatus = status;
                ++exits;
              }};
    }
  };
};

TEST_F(Children, LinesOfBothStreamsThenTheExitStatus) {
  Watched watched;
  auto child = ChildProcess::start(
      {"/bin/sh", "-c", "echo one; echo two >&2; echo; printf 'no newline'; exit 3"},
      watched.callbacks());
  ASSERT_TRUE(child) << child.error().message;
  EXPECT_TRUE(child.value()->running());
  ASSERT_TRUE(runUntil([&] { return watched.exits > 0; }));
  EXPECT_EQ(watched.lines, (std::vector<std::string>{"one", "two", "", "no newline"}));
  EXPECT_EQ(watched.exitStatus, 3);
  EXPECT_FALSE(child.value()->running());
  MainLoop::instance().runFor(100);
  EXPECT_EQ(watched.exits, 1);
}

// True once `pid` has ended (gone, or a zombie waiting for its parent); looks for up to 2 s.
bool ends(pid_t pid) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  do {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string ignored, state;
    if (!(stat >> ignored >> ignored >> state) || state == "Z") return true;
  } while (std::chrono::steady_clock::now() < until);
  return false;
}

TEST_F(Children, KillEndsTheChildAndWhatItStarted) {
  Watched watched;
  auto child = ChildProcess::start({"/bin/sh", "-c", "sleep 30 & echo $!; wait; echo survived"},
                                   watched.callbacks());
  ASSERT_TRUE(child);
  ASSERT_TRUE(runUntil([&] { return !watched.lines.empty(); }, 2000));
  pid_t grandchild = std::stoi(watched.lines[0]);
  child.value()->kill();
  ASSERT_TRUE(runUntil([&] { return watched.exits > 0; }, 2000));
  EXPECT_EQ(watched.exitStatus, 128 + SIGTERM);
  EXPECT_EQ(watched.lines.size(), 1u);
  // The shell's sleep was in the child's process group, so it ends too.
  EXPECT_TRUE(ends(grandchild));
}

TEST_F(Children, AChildThatIgnoresTermIsKilledAfterItsGrace) {
  MainLoop& loop = MainLoop::instance();
  loop.setClock(ClockMode::Virtual, 100);  // the 3 s grace in 30 ms
  Watched watched;
  auto child = ChildProcess::start({"/bin/sh", "-c", "trap '' TERM; echo ready; sleep 30"},
                                   watched.callbacks());
  ASSERT_TRUE(child);
  ASSERT_TRUE(runUntil([&] { return !watched.lines.empty(); }, 200000));
  int64_t killed = loop.now();
  child.value()->kill();
  ASSERT_TRUE(runUntil([&] { return watched.exits > 0; }, 200000));
  EXPECT_EQ(watched.exitStatus, 128 + SIGKILL);
  EXPECT_GE(loop.now() - killed, 3000);
}

TEST_F(Children, DestroyingARunningChildKillsItWithoutCallback) {
  Watched watched;
  auto child = ChildProcess::start({"sleep", "30"}, watched.callbacks());
  ASSERT_TRUE(child);
  pid_t pid = child.value()->pid();
  child.value().reset();
  MainLoop::instance().runFor(50);
  EXPECT_EQ(watched.exits, 0);
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);  // killed and reaped, no zombie left
}

TEST_F(Children, AProgramThatCannotStartFails) {
  Watched watched;
  auto child = ChildProcess::start({"e2-no-such-program"}, watched.callbacks());
  ASSERT_FALSE(child);
  EXPECT_EQ(child.error().message, "cannot start e2-no-such-program: No such file or directory");
  EXPECT_EQ(child.error().errnoValue, ENOENT);
}

TEST_F(Children, PluginSystemCallsKeepTheirStatusWhileAChildRuns) {
  Watched watched;
  auto child = ChildProcess::start({"/bin/sh", "-c", "sleep 0.2; exit 4"}, watched.callbacks());
  ASSERT_TRUE(child);
  int status = std::system("exit 5");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 5);
  ASSERT_TRUE(runUntil([&] { return watched.exits > 0; }));
  EXPECT_EQ(watched.exitStatus, 4);
}

TEST_F(Children, VirtualClockFollowsRealTimeWhileAChildRuns) {
  // Given a 10 s timer and a child that needs 0.2 s, the child ends first: the clock did not
  // jump to the timer's deadline while the child ran.
  Watched watched;
  eTimer timeout;
  bool timedOut = false;
  timeout.callback.push_back([&] { timedOut = true; });
  timeout.start(10000, true);
  auto child = ChildProcess::start({"/bin/sh", "-c", "sleep 0.2"}, watched.callbacks());
  ASSERT_TRUE(child);
  ASSERT_TRUE(runUntil([&] { return watched.exits > 0 || timedOut; }, 20000));
  EXPECT_EQ(watched.exits, 1);
  EXPECT_FALSE(timedOut);
}

}  // namespace
