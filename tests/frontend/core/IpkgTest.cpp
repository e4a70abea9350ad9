#include "frontend/Ipkg.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>

#include "tests/frontend/core/LoopHelpers.h"
#include "tests/support/TempFolder.h"

namespace {

// A stand-in opkg, first on PATH: it logs its arguments, installs any package but "broken"
// (which fails as opkg does) and "hang" (which never ends).
const char* const kOpkg = R"(#!/bin/sh
echo "$@" >> "$OPKG_LOG"
case "$1" in
  update) echo "Downloading http://feed.local/Packages.gz."; echo "Updated source 'tolvane'.";;
  list-installed) echo "enigma2 - 7.3";;
  install)
    shift
    for p in "$@"; do
      case "$p" in
        --*) ;;
        broken) echo "Collected errors:"; echo " * opkg_install_cmd: Cannot install package broken."; exit 255;;
        hang) sleep 30;;
        *) echo "Installing $p (1.0) on root"; echo "Configuring $p.";;
      esac
    done;;
  *) echo "unknown command $1"; exit 1;;
esac
)";

class Opkg : public ::testing::Test {
 protected:
  void SetUp() override {
    MainLoop::instance().setClock(ClockMode::Virtual);
    folder.write("bin/opkg", kOpkg);
    std::filesystem::permissions(folder.path() / "bin/opkg", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
    ::setenv("PATH", (folder.file("bin") + ":" + savedPath).c_str(), 1);
    ::setenv("OPKG_LOG", folder.file("opkg.log").c_str(), 1);
    ipkg.addCallback([this](IpkgComponent::Event event, const std::string& param) {
      events.push_back(name(event) + " " + param);
      if (event == IpkgComponent::EVENT_DONE) ++done;
    });
  }
  void TearDown() override { ::setenv("PATH", savedPath.c_str(), 1); }

  static std::string name(IpkgComponent::Event event) {
    switch (event) {
      case IpkgComponent::EVENT_INSTALL:
        return "install";
      case IpkgComponent::EVENT_DOWNLOAD:
        return "download";
      case IpkgComponent::EVENT_CONFIGURING:
        return "configuring";
      case IpkgComponent::EVENT_ERROR:
        return "error";
      case IpkgComponent::EVENT_DONE:
        return "done";
      default:
        return "other";
    }
  }
  bool waitDone(int count) {
    return runUntil([&] { return done >= count; });
  }

  TempFolder folder;
  std::string savedPath;
  IpkgComponent ipkg;
  std::vector<std::string> events;
  int done = 0;
};

TEST_F(Opkg, CommandsRunOpkgAndEndWithOneDone) {
  struct Case {
    IpkgComponent::Command command;
    std::string package;
    std::string arguments;  // as the stand-in opkg received them
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {IpkgComponent::CMD_UPDATE,
       "",
       "update",
       {"download http://feed.local/Packages.gz", "done "}},
      {IpkgComponent::CMD_INSTALL,
       "--force-overwrite enigma2-plugin-a",
       "install --force-overwrite enigma2-plugin-a",
       {"install enigma2-plugin-a", "configuring enigma2-plugin-a", "done "}},
      {IpkgComponent::CMD_INSTALL,
       "--force-overwrite broken",
       "install --force-overwrite broken",
       {"error  * opkg_install_cmd: Cannot install package broken.", "done "}},
      {IpkgComponent::CMD_LIST_INSTALLED, "", "list-installed", {"done "}},
  };
  for (const Case& c : cases) {
    events.clear();
    done = 0;
    std::filesystem::remove(folder.file("opkg.log"));
    ipkg.startCmd(c.command, {{"package", c.package}});
    EXPECT_TRUE(events.empty()) << "no event from inside startCmd";
    ASSERT_TRUE(waitDone(1)) << c.arguments;
    MainLoop::instance().runFor(50);
    EXPECT_EQ(events, c.events) << c.arguments;
    EXPECT_EQ(folder.read("opkg.log"), c.arguments + "\n");
    EXPECT_FALSE(ipkg.isRunning());
  }
}

TEST_F(Opkg, PackageTextNeverReachesAShell) {
  ipkg.startCmd(IpkgComponent::CMD_INSTALL, {{"package", "a;touch${IFS}pwned $(touch pwned2)"}});
  ASSERT_TRUE(waitDone(1));
  EXPECT_EQ(folder.read("opkg.log"), "install a;touch${IFS}pwned $(touch pwned2)\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

TEST_F(Opkg, StopEndsTheCommandWithDoneOnly) {
  ipkg.startCmd(IpkgComponent::CMD_INSTALL, {{"package", "hang"}});
  MainLoop::instance().runFor(20);
  ASSERT_TRUE(ipkg.isRunning());
  ipkg.stop();
  EXPECT_TRUE(events.empty()) << "no event from inside stop";
  ASSERT_TRUE(waitDone(1));
  MainLoop::instance().runFor(50);
  EXPECT_EQ(events, std::vector<std::string>{"done "});
}

TEST_F(Opkg, SecondCommandWhileOneRunsIsRefusedAndTheFirstGoesOn) {
  ipkg.startCmd(IpkgComponent::CMD_INSTALL, {{"package", "hang"}});
  ipkg.startCmd(IpkgComponent::CMD_UPDATE);
  EXPECT_TRUE(events.empty());
  MainLoop::instance().runFor(20);
  EXPECT_EQ(events, (std::vector<std::string>{"error a command is still running", "done "}));
  EXPECT_TRUE(ipkg.isRunning());
  ipkg.stop();
  ASSERT_TRUE(waitDone(2));
}

TEST_F(Opkg, DoneCallbackMayStartTheNextInstall) {
  std::vector<std::string> queue{"second", "third"};
  ipkg.addCallback([&](IpkgComponent::Event event, const std::string&) {
    if (event != IpkgComponent::EVENT_DONE || queue.empty()) return;
    std::string next = queue.front();
    queue.erase(queue.begin());
    ipkg.startCmd(IpkgComponent::CMD_INSTALL, {{"package", next}});
  });
  ipkg.startCmd(IpkgComponent::CMD_INSTALL, {{"package", "first"}});
  ASSERT_TRUE(waitDone(3));
  EXPECT_EQ(folder.read("opkg.log"), "install first\ninstall second\ninstall third\n");
}

TEST_F(Opkg, MissingOpkgIsAnErrorThenDone) {
  ::setenv("PATH", folder.file("nowhere").c_str(), 1);
  ipkg.startCmd(IpkgComponent::CMD_UPDATE);
  EXPECT_TRUE(events.empty());
  MainLoop::instance().processPending();
  EXPECT_EQ(events, (std::vector<std::string>{"error cannot start opkg: No such file or directory",
                                              "done "}));
}

}  // namespace
