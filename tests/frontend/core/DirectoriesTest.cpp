#include "frontend/Directories.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>

namespace {

TEST(Directories, ScopesAreTheReceiverFoldersUnlessMoved) {
  ::unsetenv("E2_SCOPE_PLUGINS");
  EXPECT_EQ(resolveFilename(SCOPE_PLUGINS, "Extensions/graviks/plugin.so"),
            "/usr/lib/enigma2/python/Plugins/Extensions/graviks/plugin.so");
  EXPECT_EQ(resolveFilename(SCOPE_CONFIG, "settings"), "/etc/enigma2/settings");
  ::setenv("E2_SCOPE_PLUGINS", "/somewhere/Plugins", 1);  // no trailing "/"
  EXPECT_EQ(resolveFilename(SCOPE_PLUGINS), "/somewhere/Plugins/");
  ::unsetenv("E2_SCOPE_PLUGINS");
}

TEST(Directories, FileExistsForAnyKindOfFile) {
  auto folder = std::filesystem::temp_directory_path() / "e2-core-fileexists";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(fileExists(folder.string()));
  EXPECT_TRUE(fileExists(folder.string(), "w"));
  EXPECT_FALSE(fileExists((folder / "absent").string()));
  EXPECT_FALSE(fileExists((folder / "absent").string(), "w"));
  std::filesystem::remove_all(folder);
}

}  // namespace
