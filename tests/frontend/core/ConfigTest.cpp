#include "frontend/config.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <algorithm>
#include <csignal>
#include <filesystem>

#include "frontend/Log.h"
#include "tests/support/TempFolder.h"

namespace {

bool logged(const std::string& line) {
  const auto& lines = frontendLogLines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class SettingsFile : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string settings = folder.file("settings");
};

TEST_F(SettingsFile, RoundTripSavesOnlyNonDefaultsAndKeepsUnknownLines) {
  folder.write("settings",
               "config.misc.firstrun=false\n"
               "config.plugins.other.key=kept = as it was\n"
               "config.roundtrip.flag=true\n"
               "config.roundtrip.count=maybe\n");
  ::chmod(settings.c_str(), 0640);
  ASSERT_TRUE(configfile.load(settings).ok());
  EXPECT_FALSE(config.misc.find<ConfigBoolean>("firstrun")->value());

  // Elements made after the load take the stored value at once.
  ConfigSubsection& section = config.subsection("roundtrip");
  auto& flag = section.add<ConfigYesNo>("flag", false);
  EXPECT_TRUE(flag.value());
  EXPECT_FALSE(flag.isChanged());
  // A stored text that is no value of the element leaves it at its default, and the line stays.
  auto& count = section.add<ConfigBoolean>("count", true);
  EXPECT_TRUE(count.value());
  auto& name = section.add<ConfigText>("name", "abc");
  auto& mode = section.add<ConfigSelection>(
      "mode", std::vector<ConfigSelection::Choice>{{"a", "A"}, {"b", "B"}}, "a");
  auto& draft = section.add<ConfigText>("draft", "");

  flag.setValue(false);  // back to its default: the line goes
  flag.save();
  name.setValue("abc");  // equal to its default: never written
  name.save();
  EXPECT_TRUE(mode.setValue("b"));
  EXPECT_TRUE(mode.isChanged());
  mode.save();
  EXPECT_FALSE(mode.isChanged());
  draft.setValue("not saved");  // changed but not saved: not written
  EXPECT_TRUE(draft.isChanged());

  ASSERT_TRUE(configfile.save().ok());
  EXPECT_EQ(folder.read("settings"),
            "config.misc.firstrun=false\n"
            "config.plugins.other.key=kept = as it was\n"
            "config.roundtrip.count=maybe\n"
            "config.roundtrip.mode=b\n");
  struct stat info;
  ASSERT_EQ(::stat(settings.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
      << "no temporary file is left beside the settings";
}

TEST_F(SettingsFile, BooleansAreStoredAsTrueAndFalse) {
  ASSERT_TRUE(configfile.load(settings).ok());  // no file yet: an empty one
  ConfigSubsection& section = config.subsection("booleans");
  auto& on = section.add<ConfigBoolean>("on", false);
  auto& off = section.add<ConfigYesNo>("off", true);
  on.setValue(true);
  on.save();
  off.setValue(false);
  off.save();
  ASSERT_TRUE(configfile.save().ok());
  EXPECT_EQ(folder.read("settings"), "config.booleans.off=false\nconfig.booleans.on=true\n");
}

TEST_F(SettingsFile, MalformedLinesAreLoggedWithFileAndLineAndSkipped) {
  folder.write("settings",
               "config.malformed.a=1\n"
               "no equals sign here\n"
               "=value without key\n"
               "\n"
               "config.malformed.b=2\r\n");
  ASSERT_TRUE(configfile.load(settings).ok());
  EXPECT_TRUE(logged("settings:2: expected '='"));
  EXPECT_TRUE(logged("settings:3: expected a key before '='"));
  EXPECT_EQ(configfile.storedValue("config.malformed.a"), "1");
  EXPECT_EQ(configfile.storedValue("config.malformed.b"), "2");
  ASSERT_TRUE(configfile.save().ok());
  EXPECT_EQ(folder.read("settings"), "config.malformed.a=1\nconfig.malformed.b=2\n");
}

TEST_F(SettingsFile, UnreadableFileFailsAndKeepsTheLoadedValues) {
  folder.write("settings", "config.unreadable.a=1\n");
  ASSERT_TRUE(configfile.load(settings).ok());
  std::filesystem::create_directory(folder.path() / "folder");
  Result<void> loaded = configfile.load(folder.file("folder"));
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error().message,
            "settings: cannot read " + folder.file("folder") + ": Is a directory");
  EXPECT_EQ(configfile.storedValue("config.unreadable.a"), "1");
}

TEST_F(SettingsFile, FailedWriteLeavesTheOldFileWhole) {
  const std::string old = "config.misc.firstrun=false\n";
  folder.write("settings", old);
  ASSERT_TRUE(configfile.load(settings).ok());
  ConfigSubsection& section = config.subsection("bigwrite");
  for (int i = 0; i < 20; ++i) {
    auto& text = section.add<ConfigText>("value" + std::to_string(i), "");
    text.setValue(std::string(40, 'x'));
    text.save();
  }
  // A disk that fills up midway: no file of this process may grow past 256 bytes.
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 256;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  Result<void> result = configfile.save();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "settings: cannot write " + settings + ": File too large");
  EXPECT_EQ(folder.read("settings"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(SettingsFile, MissingFolderFailsWithoutATemporaryFile) {
  std::string nowhere = folder.file("absent/settings");
  ASSERT_TRUE(configfile.load(nowhere).ok());
  Result<void> result = configfile.save();
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "settings: cannot make a temporary file for " + nowhere +
                                        ": No such file or directory");
}

TEST(ConfigSelection, KeysAndDefaults) {
  std::vector<ConfigSelection::Choice> choices{{"usb", "USB"}, {"zip", "Zip"}, {"online", "Net"}};
  ConfigSelection unknownDefault(choices, "floppy");
  EXPECT_EQ(unknownDefault.value(), "usb");
  EXPECT_FALSE(unknownDefault.setValue("floppy"));
  EXPECT_EQ(unknownDefault.value(), "usb");

  struct Case {
    ConfigKey key;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {ConfigKey::Right, "usb", "zip"},   {ConfigKey::Right, "online", "usb"},
      {ConfigKey::Left, "usb", "online"}, {ConfigKey::Home, "zip", "usb"},
      {ConfigKey::End, "usb", "online"},
  };
  for (const Case& c : cases) {
    ConfigSelection selection(choices, c.from);
    int notified = 0;
    selection.notifiers.push_back([&] { ++notified; });
    selection.handleKey(c.key);
    EXPECT_EQ(selection.value(), c.to) << c.from;
    EXPECT_EQ(notified, 1) << c.from;
  }
  ConfigSelection selection(choices, "zip");
  EXPECT_EQ(selection.getText(), "Zip");
}

TEST(ConfigElement, LooseElementSavesAndCancelsWithoutTheFile) {
  ConfigYesNo option(true);
  option.setValue(false);
  EXPECT_TRUE(option.isChanged());
  option.cancel();
  EXPECT_TRUE(option.value());
  option.setValue(false);
  option.save();
  EXPECT_FALSE(option.isChanged());
  EXPECT_EQ(configfile.storedValue(""), std::nullopt);
}

}  // namespace
