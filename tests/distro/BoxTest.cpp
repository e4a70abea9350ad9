// The stand-in modules on a receiver's own files, in a box made from distro.profile: a full-HD
// tolbox4k, image 7.1 build 004, a hard disk and a network mount, and a feed with extra plugins.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "frontend/Converter.h"
#include "frontend/Keys.h"
#include "frontend/Label.h"
#include "frontend/MainLoop.h"
#include "frontend/MenuList.h"
#include "frontend/Module.h"
#include "frontend/Session.h"
#include "tests/distro/ExportedScreen.h"

namespace {

template <class T>
T exported(const std::string& module, const std::string& name) {
  auto imported = importModule(module);
  if (!imported) ADD_FAILURE() << imported.error().message;
  if (!imported) return T{};
  auto value = imported.value()->get<T>(name);
  if (!value) ADD_FAILURE() << value.error().message;
  return value ? value.value() : T{};
}

std::string readFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(VornelInABox, FollowsTheReceiversScreenModelAndImage) {
  auto esHD = exported<std::function<bool()>>("Plugins.Extensions.Vornel.plugin", "esHD");
  ASSERT_TRUE(esHD);
  EXPECT_TRUE(esHD());
  // esHD reads the receiver's mode at every call, as the real one asks the front end.
  std::ofstream("/etc/box/screen") << "1280x720\n";
  EXPECT_FALSE(esHD());
  std::filesystem::remove("/etc/box/screen");
  EXPECT_FALSE(esHD());

  auto tipoModelo = exported<std::function<std::string(bool)>>("Plugins.Extensions.Vornel.hardinfo",
                                                               "tipoModelo");
  ASSERT_TRUE(tipoModelo);
  EXPECT_EQ(tipoModelo(false), "Tolvane TB-4K UHD");
  EXPECT_EQ(tipoModelo(true), "Tolvane TB-4K UHD");

  // The converter exists once the menu plugin is loaded (above) and follows the image's files.
  EXPECT_EQ(convert("tolSysInfo", "Version"), std::optional<std::string>("Tolvane 7.1.004"));
  std::filesystem::remove("/etc/image-version");
  EXPECT_EQ(convert("tolSysInfo", "Version"), std::optional<std::string>(""));
}

TEST(DurvelInABox, UpdateMhw2RecordsEachRun) {
  auto updateMhw2 = exported<std::function<void()>>(
      "Plugins.Extensions.Vornel.vrnPlugins.Durvel.seletequiv", "updateMhw2");
  ASSERT_TRUE(updateMhw2);
  EXPECT_FALSE(std::filesystem::exists("/tmp/updateMhw2.log"));
  updateMhw2();
  updateMhw2();
  EXPECT_EQ(readFile("/tmp/updateMhw2.log"), "updateMhw2 ran\nupdateMhw2 ran\n");
}

class ScreensInABox : public testing::Test {
 protected:
  void SetUp() override { MainLoop::instance().setClock(ClockMode::Virtual); }
  void press(Key key) {
    session.keyPressed(key);
    MainLoop::instance().processPending();
  }
  // Lets the loop run (the package manager's children with it) until `done` holds or 20 s of
  // front-end time have passed.
  static bool runUntil(const std::function<bool()>& done) {
    MainLoop& loop = MainLoop::instance();
    const int64_t end = loop.now() + 20000;
    while (!done() && loop.now() < end) loop.runFor(20);
    return done();
  }
  Session session;
};

TEST_F(ScreensInABox, DeviceManagerListsTheMountedPartitions) {
  ExportedScreen opened;
  ASSERT_NO_FATAL_FAILURE(openExported(session, "Plugins.SystemPlugins.DeviceManager.HddSetup",
                                       "HddSetup", {}, opened));
  const std::vector<std::string>& rows = opened.screen->get<MenuList>("list").getList();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[0].find(" - /media/hdd/ - /dev/"), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find(" - /media/net/ - None"), std::string::npos) << rows[1];
  EXPECT_EQ(opened.screen->get<Label>("info").getText(), "Mounted devices: 2");
  press(Key::Ok);
  EXPECT_TRUE(opened.closedWith);
}

TEST_F(ScreensInABox, ControlPanelInstallsTheChosenPluginAndReportsFailures) {
  ExportedScreen opened;
  ASSERT_NO_FATAL_FAILURE(
      openExported(session, "Plugins.Extensions.TolvanePlug.plugin", "TolvanePlug", {}, opened));
  Screen& panel = *opened.screen;
  MenuList& list = panel.get<MenuList>("list");
  Label& status = panel.get<Label>("status");
  auto statusHas = [&status](const std::string& text) {
    return status.getText().find(text) != std::string::npos;
  };

  // The feed's plugins that are not installed; the driver package is no plugin.
  ASSERT_TRUE(runUntil([&] { return statusHas("press OK"); })) << status.getText();
  EXPECT_EQ(list.getList(), (std::vector<std::string>{"enigma2-plugin-extensions-broken",
                                                      "enigma2-plugin-extensions-stuck",
                                                      "enigma2-plugin-extensions-weather"}));

  list.moveToIndex(2);
  press(Key::Ok);
  ASSERT_TRUE(runUntil([&] { return statusHas("is installed."); })) << status.getText();
  ASSERT_TRUE(runUntil([&] { return list.getList().size() == 2; }));
  EXPECT_TRUE(
      std::filesystem::exists("/usr/lib/enigma2/python/Plugins/Extensions/weather/plugin.py"));
  EXPECT_EQ(list.getList(), (std::vector<std::string>{"enigma2-plugin-extensions-broken",
                                                      "enigma2-plugin-extensions-stuck"}));

  list.moveToIndex(0);
  press(Key::Green);
  ASSERT_TRUE(runUntil([&] { return statusHas("could not be installed:"); })) << status.getText();
  // The package manager's own message follows.
  EXPECT_TRUE(statusHas("enigma2-plugin-extensions-broken could not be installed: * "))
      << status.getText();
  ASSERT_TRUE(runUntil([&] { return statusHas("press OK"); })) << status.getText();
  EXPECT_EQ(list.getList().size(), 2u);

  // A hanging install: the first EXIT stops it and the panel says so; the next one leaves.
  list.moveToIndex(1);
  press(Key::Ok);
  ASSERT_TRUE(statusHas("enigma2-plugin-extensions-stuck...")) << status.getText();
  press(Key::Exit);
  ASSERT_TRUE(runUntil([&] { return statusHas("was stopped."); })) << status.getText();
  EXPECT_FALSE(opened.closedWith);
  ASSERT_TRUE(runUntil([&] { return statusHas("press OK"); })) << status.getText();
  press(Key::Exit);
  ASSERT_TRUE(opened.closedWith);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(*opened.closedWith));
}

}  // namespace
