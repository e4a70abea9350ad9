#pragma once
// The update wizard on an in-process session, inside a receiver box: keys go in through the
// session, the clock is stepped by hand, and the files the wizard writes are the box's own.
// Never built into a test that runs outside a box.

#include <gtest/gtest.h>

#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "frontend/Keys.h"
#include "frontend/MainLoop.h"
#include "frontend/MessageBox.h"
#include "frontend/Session.h"
#include "frontend/config.h"
#include "plugin/layouts.h"
#include "plugin/state.h"
#include "restore/FirstUpdate.h"
#include "wizard/getDevices.h"
#include "wizard/graviks.h"
#include "wizard/graviksAyuda.h"

namespace plugin {

// The box's "reboot" signals the front end's process, which is the test here.
inline volatile std::sig_atomic_t rebootSignals = 0;
inline void onReboot(int) {
  rebootSignals = rebootSignals + 1;
}

class WizardFixture : public testing::Test {
 protected:
  void SetUp() override {
    MainLoop::instance().setClock(ClockMode::Manual);
    rebootSignals = 0;
    std::signal(SIGUSR1, onReboot);
    std::signal(SIGUSR2, onReboot);
    setenv("E2_FRONTEND_PID", std::to_string(getpid()).c_str(), 1);
  }
  void TearDown() override {
    for (int i = 0; i < 20 && session_.current() != nullptr; ++i) {
      session_.current()->close();
      settle();
    }
  }

  // The module's start-up, as far as the wizard needs it, for `boxType`.
  void load(const std::string& boxType = "tolbox4k", const std::string& language = "en") {
    if (boxType != "tolbox4k") {
      write("/etc/image-version", "box_type=" + boxType + "\nversion=7.1\nbuild=004\n");
    }
    resetState(boxType);
    glenguaje = language;
    tipoModelo = [](bool) { return std::string("Tolvane TB-4K UHD"); };
    if (!config.misc.find("graviks_skin_default")) {
      config.misc.add<ConfigYesNo>("graviks_skin_default", true);
    }
    graviks::skin = graviksLayout(false);
    graviksAyuda::skin = graviksAyudaLayout(false);
    getDevices::skin = getDevicesLayout(false);
    FirstUpdate::skin = FirstUpdateLayout(false);
  }

  graviks& open() {
    auto opened = session_.open<graviks>();
    EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().message);
    settle();
    wizard_ = opened.ok() ? opened.value() : nullptr;
    return *wizard_;
  }
  bool wizardOpen() const {
    for (Screen* screen : session_.dialogs()) {
      if (screen == wizard_ && !screen->closing()) return true;
    }
    return false;
  }

  template <class S>
  S* top() const {
    return dynamic_cast<S*>(session_.current());
  }
  std::string text(const std::string& widget) const {
    return wizard_->get<Label>(widget).getText();
  }
  bool visible(const std::string& widget) const { return (*wizard_)[widget].visible(); }

  void press(Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      session_.keyPressed(key);
      settle();
    }
  }
  void advance(int64_t ms) {
    MainLoop::instance().advance(ms);
    settle();
  }
  void settle() { MainLoop::instance().processPending(); }
  // Answers the message box on top.
  void answer(bool yes) {
    Screen* box = top<MessageBox>();
    ASSERT_NE(box, nullptr);
    box->close(yes);
    settle();
  }
  // Green on step 1 and 2, then the backup's timer: the wizard at step 4 (or where it failed).
  void runToStep4() {
    press(Key::Green, 2);
    ASSERT_TRUE(wizardOpen()) << "the wizard left at step 1 or 2";
    ASSERT_EQ(wizard_->paso, 3);
    advance(1000);
  }

  static void sh(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  static bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

  // An image zip as a user downloads it, in the stick's root: "tolbox/tb4k/" with
  // "imageversion" and "rootfs.tar.gz".
  static std::string makeImageZip(const std::string& stick = "/media/usb/",
                                  const std::string& name = "tolvane-7.3.001-tolbox4k_usb.zip") {
    sh("rm -rf /tmp/zipsrc && mkdir -p /tmp/zipsrc/tolbox/tb4k && cd /tmp/zipsrc && "
       "echo 7.3.001 > tolbox/tb4k/imageversion && touch tolbox/tb4k/noforce && "
       "head -c 300000 /dev/urandom > tolbox/tb4k/rootfs.tar.gz && "
       "zip -qr '" +
       stick + name + "' tolbox");
    return stick + name;
  }

  Session session_;
  graviks* wizard_ = nullptr;
};

}  // namespace plugin
