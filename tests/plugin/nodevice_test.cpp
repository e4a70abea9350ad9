// The start-up and the path note on a small receiver with nothing mounted
// (profiles/nodevice.profile).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend/Skin.h"
#include "frontend/config.h"
#include "plugin/plugin.h"
#include "restore/FirstUpdate.h"
#include "state/state.h"
#include "wizard/getDevices.h"
#include "wizard/graviks.h"
#include "wizard/graviksAyuda.h"

namespace {

TEST(WithoutDevices, SmallLayoutsAndAPathNoteOfTheFailedSearch) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/Tolvane.info")) << "not inside a receiver box";
  ASSERT_TRUE(plugin::startModule().ok());
  // Widths of the small layouts: the full-HD forms of the same screens are 1920 or, for
  // getDevices, 840 wide, so the width alone tells which form was loaded.
  const std::pair<const std::string*, int> kWidths[] = {{&plugin::graviks::skin, 1280},
                                                        {&plugin::graviksAyuda::skin, 1280},
                                                        {&plugin::getDevices::skin, 560},
                                                        {&plugin::FirstUpdate::skin, 902}};
  for (const auto& [skin, width] : kWidths) {
    auto screen = parseSkin(*skin);
    ASSERT_TRUE(screen.ok());
    EXPECT_EQ(screen->rect.width, width) << screen->name;
    for (const auto& element : screen->widgets) {
      // An element without a picture has an empty pixmap, where find gives npos, so it passes too.
      EXPECT_EQ(element.pixmap.find("/img/hd/"), std::string::npos) << element.pixmap;
    }
  }

  // Set before Plugins() is called, since the count below is for a first start.
  config.misc.find<ConfigBoolean>("firstrun")->setValue(true);
  EXPECT_EQ(plugin::Plugins().size(), 2u);
  std::ifstream note("/tmp/tolvanegraviksPath.log");
  std::ostringstream text;
  text << note.rdbuf();
  // Device path, "::", then backup folder: with no disk found both halves hold NA parts. A missing
  // note reads as empty text and fails here as well.
  EXPECT_EQ(text.str(), "/NA/NA/::/NA/NA/NA/\n");
}

}  // namespace
