// The front end's package manager and network services inside a box, on the box's opkg and
// network restart: each case runs in a box of its own (e2_box_test).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/Ipkg.h"
#include "frontend/MainLoop.h"
#include "frontend/Network.h"
#include "tests/frontend/core/LoopHelpers.h"

namespace {

class Services : public ::testing::Test {
 protected:
  void SetUp() override {
    MainLoop::instance().setClock(ClockMode::Virtual, 100.0);
    ASSERT_EQ(std::system("opkg update >/dev/null"), 0);
    ipkg.addCallback([this](IpkgComponent::Event event, const std::string& param) {
      if (event == IpkgComponent::EVENT_ERROR) events.push_back("error");
      if (event == IpkgComponent::EVENT_INSTALL) events.push_back("install " + param);
      if (event == IpkgComponent::EVENT_DONE) events.push_back("done");
    });
  }
  bool done() const { return !events.empty() && events.back() == "done"; }
  static std::string installed() {
    std::string text;
    FILE* pipe = popen("opkg list-installed", "r");
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) text += buffer;
    if (pipe) pclose(pipe);
    return text;
  }

  IpkgComponent ipkg;
  std::vector<std::string> events;
};

TEST_F(Services, InstallsAndReportsAFailedDownloadAsErrorThenDone) {
  ipkg.startCmd(IpkgComponent::CMD_INSTALL,
                {{"package", "--force-overwrite enigma2-plugin-extensions-foo"}});
  ASSERT_TRUE(runUntil([&] { return done(); }, 60000));
  EXPECT_EQ(events, (std::vector<std::string>{"install enigma2-plugin-extensions-foo", "done"}));
  EXPECT_EQ(installed(), "enigma2-plugin-extensions-foo - 1.0\n");

  events.clear();
  ipkg.startCmd(IpkgComponent::CMD_INSTALL, {{"package", "enigma2-plugin-extensions-broken"}});
  ASSERT_TRUE(runUntil([&] { return done(); }, 60000));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1], "error");
  EXPECT_EQ(installed(), "enigma2-plugin-extensions-foo - 1.0\n");
}

TEST_F(Services, StopEndsAHangingInstall) {
  ipkg.startCmd(IpkgComponent::CMD_INSTALL, {{"package", "enigma2-plugin-extensions-stuck"}});
  // It is still running after a minute of front-end time...
  ASSERT_TRUE(runUntil([&] { return !events.empty(); }, 60000));
  EXPECT_FALSE(runUntil([&] { return done(); }, 60000));
  EXPECT_TRUE(ipkg.isRunning());
  // ...and ends with its one done once stopped.
  ipkg.stop();
  ASSERT_TRUE(runUntil([&] { return done(); }, 60000));
  EXPECT_EQ(std::count(events.begin(), events.end(), "done"), 1);
  EXPECT_FALSE(ipkg.isRunning());
  EXPECT_EQ(installed(), "");
}

TEST_F(Services, NetworkRestartReportsAfterItsTimeNeverOrLate) {
  struct {
    const char* behaviour;
    int64_t notYetMs;  // no answer before this much front-end time...
    int64_t byMs;      // ...and the answer by this much (0: none ever)
  } cases[] = {
      // The answer's bound leaves room for the program's own start: a real 10 ms, slower under
      // the sanitizers, are a front-end second at this clock's speed.
      {"reports-after 2000", 1500, 30000},
      {"reports-after 60000", 50000, 110000},  // "late", still within the restore's 120 s
      {"never", 120000, 0},
  };
  for (const auto& c : cases) {
    std::ofstream("/etc/network/restart-behaviour") << c.behaviour << "\n";
    Network network;
    std::vector<bool> answers;
    network.restartNetwork([&](bool ok) { answers.push_back(ok); });
    EXPECT_FALSE(runUntil([&] { return !answers.empty(); }, c.notYetMs)) << c.behaviour;
    if (c.byMs) {
      EXPECT_TRUE(runUntil([&] { return !answers.empty(); }, c.byMs - c.notYetMs)) << c.behaviour;
      EXPECT_EQ(answers, std::vector<bool>{true}) << c.behaviour;
    }
  }
}

}  // namespace
