#pragma once
// A wizard's screen on an in-process session, inside a receiver box: keys go in through the
// session, the files are the box's own, and the box's "reboot" signals this process. The base of
// the fixtures that walk a wizard with its keys; each sets its own clock and opens its own screen.
// Never built into a test that runs outside a box.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>

#include "frontend/Keys.h"
#include "frontend/MainLoop.h"
#include "frontend/Screen.h"
#include "frontend/Session.h"
#include "tests/support/Files.h"

namespace plugin {

// The box's "reboot" signals the front end's process, which is the test here.
inline volatile std::sig_atomic_t rebootSignals = 0;
inline void onReboot(int) {
  rebootSignals = rebootSignals + 1;
}

class BoxSession : public testing::Test {
 protected:
  // Counts the box's reboots that arrive as one of `signals`, from zero, and tells the box's
  // programs which process to signal.
  static void watchReboots(std::initializer_list<int> signals) {
    rebootSignals = 0;
    for (int signal : signals) std::signal(signal, onReboot);
    setenv("E2_FRONTEND_PID", std::to_string(getpid()).c_str(), 1);
  }
  void TearDown() override {
    for (int i = 0; i < 20 && session_.current() != nullptr; ++i) {
      session_.current()->close();
      settle();
    }
  }

  // Opens S on the session and lets it start; null (and a failed expectation) when it cannot open.
  template <class S>
  S* openScreen() {
    auto opened = session_.open<S>();
    EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().message);
    settle();
    return opened.ok() ? opened.value() : nullptr;
  }
  // Whether `screen` is still one of the session's dialogs and not on its way out.
  bool stillOpen(const Screen* screen) const {
    for (Screen* dialog : session_.dialogs()) {
      if (dialog == screen && !dialog->closing()) return true;
    }
    return false;
  }
  template <class S>
  S* top() const {
    return dynamic_cast<S*>(session_.current());
  }

  void press(Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      session_.keyPressed(key);
      settle();
    }
  }
  void settle() { MainLoop::instance().processPending(); }

  static void sh(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string read(const std::string& path) { return slurp(path); }
  static bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

  Session session_;
};

}  // namespace plugin
