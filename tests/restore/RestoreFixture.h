#pragma once
// The restore wizard on an in-process session, inside a receiver box made from
// profiles/restore.profile: keys go in through the session, the files are the box's own, and the
// box's "reboot" signals this process. Never built into a test that runs outside a box.
//
// The clock is virtual and fast: timers jump straight to their deadlines while nothing else runs,
// and otherwise front-end time passes 1000 times faster than real time, so that the package
// manager and the network restart end in a few real milliseconds. Tests of exact deadlines switch
// to the manual clock (exactClock).

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frontend/MessageBox.h"
#include "frontend/config.h"
#include "plugin/layouts.h"
#include "restore/FirstUpdate.h"
#include "state/state.h"
#include "tests/support/BoxSession.h"

namespace plugin {

class RestoreFixture : public BoxSession {
 protected:
  static constexpr const char* kBackup = "/media/hdd/backup/";
  static constexpr const char* kArchive = "/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz";
  static constexpr const char* kDone = "/media/hdd/backup/tolvanebackup_tolbox4k.done.tar.gz";
  static constexpr const char* kLog = "/media/hdd/backup/tolvanegraviks.log";
  static constexpr const char* kImageFolder = "/media/usb/tolbox/tb4k/";

  void SetUp() override {
    MainLoop::instance().setClock(ClockMode::Virtual, 1000);
    watchReboots({SIGUSR2});
    resetState("tolbox4k");
    FirstUpdate::skin = FirstUpdateLayout(false);
  }

  // The old image's files, packed by the system's tar into `archive`.
  static void makeArchive(const std::map<std::string, std::string>& files,
                          const std::string& archive = kArchive) {
    sh("rm -rf /tmp/old && mkdir -p /tmp/old");
    for (const auto& [path, text] : files) {
      std::filesystem::create_directories(std::filesystem::path("/tmp/old" + path).parent_path());
      write("/tmp/old" + path, text);
    }
    sh("cd /tmp/old && tar -czf '" + archive + "' *");
  }
  // The restore log as the update wizard leaves it before the reboot, and the stick's markers.
  static void leaveUpdateLog() {
    write(kLog,
          "Wed Dec 30 21:00:00 UTC 2026\n* Channels, Settings\n"
          "\n-> BOX[Tolvane TB-4K UHD [4001] - TB-4K]\n-> CURRENT VERSION[7.1.004]"
          "\n-> USB[/media/usb/]\n-> PATH[tolbox/tb4k]\n-> SOURCE USB[7.3.001]"
          "\n-> MEDIA[/media/hdd/]\n-> NET[True]\n-> MONT[2]"
          "\n-> BACKUP[/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz (1.00 Kb)]"
          "\n**************************\n-> ZIP[NOZIP]\n-> INFO[]"
          "\n-> NOFORCE RENAMED\n-> FORCE MODE ENABLED\n-> WAIT FOR REBOOT");
    write(std::string(kImageFolder) + "force", "");
    write(std::string(kImageFolder) + "tolvaneforce", "tolvaneforce\n");
  }

  // The entries of the marker reset for the stick of leaveUpdateLog.
  static inline const std::string kMarkerEntries =
      "\n-> INFO[USB:[/media/usb/]\nPATH:[tolbox/tb4k]]\n-> USB PATH[/media/usb/tolbox/tb4k]"
      "\n-> NOFORCE RESTORED\n";
  // The stick's image folder holds the "no" form of the marker only: the next reboot flashes
  // nothing.
  static void expectStickReset() {
    EXPECT_TRUE(exists(std::string(kImageFolder) + "noforce"));
    EXPECT_FALSE(exists(std::string(kImageFolder) + "force"));
    EXPECT_FALSE(exists(std::string(kImageFolder) + "tolvaneforce"));
  }

  // The clock moves only through run(), to the millisecond; no child process is waited for then.
  static void exactClock() { MainLoop::instance().setClock(ClockMode::Manual); }

  // As the first start opens it, unless the test says otherwise.
  FirstUpdate& open(RestoreOpener openedBy = RestoreOpener::FirstStart) {
    auto opened = session_.open<FirstUpdate>(openedBy);
    EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().message);
    settle();
    restore_ = opened.ok() ? opened.value() : nullptr;
    return *restore_;
  }
  bool restoreOpen() const { return stillOpen(restore_); }
  std::string text(const std::string& widget) const {
    return restore_->get<Label>(widget).getText();
  }
  bool visible(const std::string& widget) const { return (*restore_)[widget].visible(); }

  void run(int64_t ms) { MainLoop::instance().runFor(ms); }
  // Runs the loop until `done` holds, at most `limit` ms of front-end time; true when it held.
  bool runUntil(const std::function<bool()>& done, int64_t limit = 600000) {
    for (int64_t passed = 0; passed <= limit; passed += 100) {
      if (done()) return true;
      run(100);
    }
    return done();
  }
  // The message box on top, once it is there.
  MessageBox* question() {
    runUntil([this] { return top<MessageBox>() != nullptr; });
    return top<MessageBox>();
  }
  void answer(bool yes) {
    MessageBox* box = question();
    ASSERT_NE(box, nullptr);
    box->close(yes);
    settle();
  }
  // Green during the countdown, then the automatic steps up to the package list.
  void runToPackageList() {
    press(Key::Green);
    ASSERT_TRUE(runUntil([this] { return restore_->paso == 5; }));
    ASSERT_TRUE(visible("list"));
  }
  std::vector<std::string> offered() const {
    std::vector<std::string> names;
    for (const auto& entry : restore_->list.entries()) names.push_back(entry.value);
    return names;
  }

  static bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
  static size_t count(const std::string& text, const std::string& part) {
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++found;
    return found;
  }

  FirstUpdate* restore_ = nullptr;
};

}  // namespace plugin
