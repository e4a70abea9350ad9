// The stand-in modules load through the front end's loader, export their names with the types
// their callers expect, and their screens open with their skins and close on their keys. Nothing
// here touches the receiver's files; the box tests read those.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "frontend/Keys.h"
#include "frontend/Label.h"
#include "frontend/MainLoop.h"
#include "frontend/Module.h"
#include "frontend/Session.h"
#include "tests/distro/ExportedScreen.h"

namespace {

TEST(DistroModules, ExportTheirNamesWithTheTypesTheirCallersUse) {
  struct Case {
    const char* module;
    const char* name;
    std::function<bool(const Module&)> hasType;
  };
  const Case cases[] = {
      {"Plugins.Extensions.Vornel.plugin", "esHD",
       [](const Module& m) { return m.get<std::function<bool()>>("esHD").ok(); }},
      {"Plugins.Extensions.Vornel.hardinfo", "tipoModelo",
       [](const Module& m) { return m.get<std::function<std::string(bool)>>("tipoModelo").ok(); }},
      {"Plugins.Extensions.Vornel.vrnPlugins.Durvel.seletequiv", "updateMhw2",
       [](const Module& m) { return m.get<std::function<void()>>("updateMhw2").ok(); }},
      {"Plugins.Extensions.TolvanePlug.plugin", "TolvanePlug",
       [](const Module& m) { return m.get<ScreenFactory>("TolvanePlug").ok(); }},
      {"Plugins.SystemPlugins.SoftwareManager.Flash_online", "FlashOnline",
       [](const Module& m) { return m.get<ScreenFactory>("FlashOnline").ok(); }},
      {"Plugins.SystemPlugins.DeviceManager.HddSetup", "HddSetup",
       [](const Module& m) { return m.get<ScreenFactory>("HddSetup").ok(); }},
  };
  for (const Case& c : cases) {
    auto module = importModule(c.module);
    ASSERT_TRUE(module) << c.module << ": " << module.error().message;
    EXPECT_TRUE(c.hasType(*module.value())) << c.module << " " << c.name;
    // A caller that asks for another type gets an error, not a crash.
    auto wrong = module.value()->get<std::function<int()>>(c.name);
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error().message, std::string(c.module) + ": no " + c.name);
  }
}

class DistroScreens : public testing::Test {
 protected:
  void SetUp() override { MainLoop::instance().setClock(ClockMode::Manual); }
  void press(Key key) {
    session.keyPressed(key);
    MainLoop::instance().processPending();
  }
  Session session;
};

TEST_F(DistroScreens, OpenWithTheirSkinsAndCloseOnOkAndExitWithNoValue) {
  struct Case {
    const char* module;
    const char* name;
    ScreenArguments arguments;
    const char* screenName;
  };
  const Case cases[] = {
      {"Plugins.SystemPlugins.SoftwareManager.Flash_online",
       "FlashOnline",
       {{"destpath", "/media/hdd/"}},
       "FlashOnline"},
      {"Plugins.SystemPlugins.DeviceManager.HddSetup", "HddSetup", {}, "HddSetup"},
  };
  for (const Case& c : cases) {
    for (Key key : {Key::Ok, Key::Exit}) {
      SCOPED_TRACE(std::string(c.name) + " " + keyName(key));
      ExportedScreen opened;
      ASSERT_NO_FATAL_FAILURE(openExported(session, c.module, c.name, c.arguments, opened));
      EXPECT_EQ(opened.screen->screenName(), c.screenName);
      press(Key::Green);  // not one of their keys
      ASSERT_FALSE(opened.closedWith);
      press(key);
      ASSERT_TRUE(opened.closedWith);
      EXPECT_TRUE(std::holds_alternative<std::monostate>(*opened.closedWith));
      EXPECT_EQ(session.current(), nullptr);
    }
  }
}

TEST_F(DistroScreens, OnlineFlashingShowsTheFolderItWouldFlashFrom) {
  ExportedScreen opened;
  ASSERT_NO_FATAL_FAILURE(openExported(session,
                                       "Plugins.SystemPlugins.SoftwareManager.Flash_online",
                                       "FlashOnline", {{"destpath", "/media/usb/"}}, opened));
  EXPECT_EQ(opened.screen->getTitle(), "Online flashing");
  EXPECT_EQ(opened.screen->get<Label>("info").getText(), "Online flashing");
  EXPECT_EQ(opened.screen->get<Label>("folder").getText(), "Image folder: /media/usb/images/flash");
  press(Key::Exit);

  ExportedScreen bare;
  ASSERT_NO_FATAL_FAILURE(openExported(
      session, "Plugins.SystemPlugins.SoftwareManager.Flash_online", "FlashOnline", {}, bare));
  EXPECT_EQ(bare.screen->get<Label>("folder").getText(), "No image folder given");
  press(Key::Ok);
  EXPECT_TRUE(bare.closedWith);
}

}  // namespace
