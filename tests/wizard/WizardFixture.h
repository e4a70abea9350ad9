#pragma once
// The update wizard on an in-process session, inside a receiver box: keys go in through the
// session, the clock is stepped by hand, and the files the wizard writes are the box's own.
// Never built into a test that runs outside a box.

#include <libintl.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frontend/Directories.h"
#include "frontend/Language.h"
#include "frontend/MessageBox.h"
#include "frontend/config.h"
#include "plugin/layouts.h"
#include "restore/FirstUpdate.h"
#include "state/state.h"
#include "tests/support/BoxSession.h"
#include "wizard/getDevices.h"
#include "wizard/graviks.h"
#include "wizard/graviksAyuda.h"

namespace plugin {

class WizardFixture : public BoxSession {
 protected:
  void SetUp() override {
    MainLoop::instance().setClock(ClockMode::Manual);
    watchReboots({SIGUSR1, SIGUSR2});
  }

  // The module's start-up, as far as the wizard needs it, for `boxType`, with the plugin's texts in
  // `language`.
  void load(const std::string& boxType = "tolbox4k", const std::string& language = "en") {
    if (boxType != "tolbox4k") {
      write("/etc/image-version", "box_type=" + boxType + "\nversion=7.1\nbuild=004\n");
    }
    resetState(boxType);
    setenv("LANGUAGE", language.c_str(), 1);
    setupTranslation();
    bindtextdomain("graviks",
                   (resolveFilename(SCOPE_PLUGINS) + "Extensions/graviks/locale/").c_str());
    bind_textdomain_codeset("graviks", "UTF-8");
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
    wizard_ = openScreen<graviks>();
    return *wizard_;
  }
  bool wizardOpen() const { return stillOpen(wizard_); }

  std::string text(const std::string& widget) const {
    return wizard_->get<Label>(widget).getText();
  }
  bool visible(const std::string& widget) const { return (*wizard_)[widget].visible(); }

  void advance(int64_t ms) {
    MainLoop::instance().advance(ms);
    settle();
  }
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

  // The names in `folder`, sorted.
  static std::vector<std::string> names(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  // An image zip as a user downloads it, in the stick's root: "tolbox/tb4k/" with
  // "imageversion", "rootfs.tar.gz" and the markers `marcas` (name, contents), listed first.
  static std::string makeImageZip(const std::string& stick = "/media/usb/",
                                  const std::string& name = "tolvane-7.3.001-tolbox4k_usb.zip",
                                  const std::vector<std::pair<std::string, std::string>>& marcas = {
                                      {"noforce", ""}}) {
    sh("rm -rf /tmp/zipsrc && mkdir -p /tmp/zipsrc/tolbox/tb4k && cd /tmp/zipsrc && "
       "echo 7.3.001 > tolbox/tb4k/imageversion && "
       "head -c 300000 /dev/urandom > tolbox/tb4k/rootfs.tar.gz");
    std::string listed;
    for (const auto& [marca, contents] : marcas) {
      write("/tmp/zipsrc/tolbox/tb4k/" + marca, contents);
      listed += " tolbox/tb4k/" + marca;
    }
    // zip adds to a zip already there: an earlier one of the same name goes first.
    sh("cd /tmp/zipsrc && rm -f '" + stick + name + "' && zip -qr '" + stick + name + "'" + listed +
       " tolbox");
    return stick + name;
  }

  graviks* wizard_ = nullptr;
};

}  // namespace plugin
