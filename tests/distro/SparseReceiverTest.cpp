// A receiver without some of the distribution's plugins, in a box made from sparse.profile: a
// small-interface tolboxhd with image 7.3 build 001, without the online flashing module and the
// menu plugin's sub-plugins, whose feed hangs at a refresh.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "frontend/Converter.h"
#include "frontend/Keys.h"
#include "frontend/Label.h"
#include "frontend/MainLoop.h"
#include "frontend/Module.h"
#include "frontend/Session.h"
#include "tests/distro/ExportedScreen.h"

namespace {

TEST(LeftOutModules, FailToImportWhileTheRestLoads) {
  for (const char* missing : {"Plugins.SystemPlugins.SoftwareManager.Flash_online",
                              "Plugins.Extensions.Vornel.vrnPlugins.Durvel.seletequiv"}) {
    auto module = importModule(missing);
    ASSERT_FALSE(module) << missing;
    EXPECT_NE(module.error().message.find(missing), std::string::npos) << module.error().message;
  }

  auto menu = importModule("Plugins.Extensions.Vornel.plugin");
  ASSERT_TRUE(menu) << menu.error().message;
  auto esHD = menu.value()->get<std::function<bool()>>("esHD");
  ASSERT_TRUE(esHD) << esHD.error().message;
  EXPECT_FALSE(esHD.value()());
  EXPECT_EQ(convert("tolSysInfo", "Version"), std::optional<std::string>("Tolvane 7.3.001"));

  auto hardinfo = importModule("Plugins.Extensions.Vornel.hardinfo");
  ASSERT_TRUE(hardinfo) << hardinfo.error().message;
  auto tipoModelo = hardinfo.value()->get<std::function<std::string(bool)>>("tipoModelo");
  ASSERT_TRUE(tipoModelo) << tipoModelo.error().message;
  EXPECT_EQ(tipoModelo.value()(false), "Tolvane TB-HD");
}

TEST(ControlPanelOnAHangingFeed, LeavesOnExitWhileTheFeedRefreshes) {
  MainLoop& loop = MainLoop::instance();
  loop.setClock(ClockMode::Virtual);
  Session session;
  ExportedScreen opened;
  ASSERT_NO_FATAL_FAILURE(
      openExported(session, "Plugins.Extensions.TolvanePlug.plugin", "TolvanePlug", {}, opened));
  loop.runFor(200);  // the refresh has started and hangs
  EXPECT_EQ(opened.screen->get<Label>("status").getText(), "Refreshing the feed...");
  session.keyPressed(Key::Exit);
  loop.processPending();
  ASSERT_TRUE(opened.closedWith);
  EXPECT_EQ(session.current(), nullptr);
}

}  // namespace
