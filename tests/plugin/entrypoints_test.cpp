// The menu hook and the module state as a load leaves it. (Plugins and the start-up read the
// receiver's fixed paths; their tests run in a box.)
#include <gtest/gtest.h>

#include "plugin/plugin.h"
#include "state/state.h"

namespace {

TEST(startSetup, OffersOneEntryInTheExtendedMenuOnly) {
  for (const char* other : {"", "setup", "mainmenu", "Extended", "extended ", " extended"}) {
    EXPECT_TRUE(plugin::startSetup(other).empty()) << "'" << other << "'";
  }
  auto entries = plugin::startSetup("extended");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].title, "Tolvane updates wizard");
  EXPECT_EQ(entries[0].id, "tolvanegraviks");
  EXPECT_EQ(entries[0].weight, 99);
  EXPECT_TRUE(entries[0].fnc);
}

TEST(resetState, GivesEveryValueItsLoadTimeValueWhateverCameBefore) {
  // Given a module whose state a wizard changed...
  plugin::mediapath = "/media/usb/";
  plugin::backuppath = "/media/usb/backup/";
  plugin::selectdevice = true;
  plugin::copychannels.setValue(false);
  plugin::copysettings.setValue(false);
  plugin::copyplugins.setValue(true);
  plugin::copyxml.setValue(true);
  // ...a new load starts again from the defaults.
  plugin::resetState("tolboxhd");
  EXPECT_EQ(plugin::mediapath, "/media/hdd/");
  EXPECT_EQ(plugin::backuppath, "/media/hdd/backup/");
  EXPECT_EQ(plugin::backupfile, "tolvanebackup_tolboxhd.tar.gz");
  EXPECT_EQ(plugin::excluidosFW, "7.2.001");
  EXPECT_FALSE(plugin::selectdevice);
  EXPECT_EQ(plugin::selusbs, nullptr);
  for (auto* on :
       {&plugin::copychannels, &plugin::copyfiles, &plugin::copycam, &plugin::copysettings}) {
    EXPECT_TRUE(on->value());
    EXPECT_FALSE(on->isChanged());
  }
  for (auto* off : {&plugin::copyplugins, &plugin::copyxml}) {
    EXPECT_FALSE(off->value());
    EXPECT_FALSE(off->isChanged());
  }
  EXPECT_EQ(plugin::rutascopia.size(), 5u);
  EXPECT_NE(plugin::protegidos.find("DeviceManager,"), std::string::npos);
}

}  // namespace
