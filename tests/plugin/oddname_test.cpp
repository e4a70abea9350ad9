// The path note and the first-start offer for a disk mounted under a name that a shell would
// take apart: "/media/it's\a"b/" (profiles/oddname.profile).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend/config.h"
#include "plugin/plugin.h"
#include "state/state.h"

namespace {

TEST(OddDeviceName, PathNoteHoldsTheNameAsItIsAndTheArchiveIsFound) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/Tolvane.info")) << "not inside a receiver box";
  ASSERT_TRUE(plugin::startModule().ok());
  const std::string disk = "/media/it's\\a\"b/";
  std::filesystem::create_directories(disk + "backup");
  std::ofstream(disk + "backup/tolvanebackup_tolbox4k.tar.gz");
  config.misc.find<ConfigBoolean>("firstrun")->setValue(true);

  EXPECT_EQ(plugin::Plugins().size(), 3u);
  std::ifstream note("/tmp/tolvanegraviksPath.log", std::ios::binary);
  std::ostringstream text;
  text << note.rdbuf();
  EXPECT_EQ(text.str(), disk + "::" + disk + "backup/\n");
}

}  // namespace
