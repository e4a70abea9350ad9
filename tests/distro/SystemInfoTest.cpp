// What the distribution stand-ins read from the receiver's files, on files of the test's own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "distro/TolvanePlug/FeedPackages.h"
#include "distro/Vornel/SystemInfo.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(EsHD, FollowsTheScreenMode) {
  struct Case {
    const char* screenFile;  // nullptr: no file
    bool hd;
  };
  const Case cases[] = {
      {"1920x1080\n", true},     {"1280x720\n", false},  {"3840x2160", true},
      {" 1920x1080 \r\n", true}, {"1919x1080\n", false}, {"", false},
      {"fullhd\n", false},       {"1920\n", false},      {"1920x1080x3\n", false},
      {"x1080\n", false},        {nullptr, false},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    std::string file = c.screenFile ? folder.write("screen", c.screenFile) : folder.file("none");
    EXPECT_EQ(vornel::esHD(file), c.hd) << (c.screenFile ? c.screenFile : "(missing file)");
  }
}

TEST(TipoModelo, IsTheModelLineWithoutItsNumber) {
  struct Case {
    const char* line;
    const char* description;
  };
  const Case cases[] = {
      {"Tolvane TB-4K UHD [4001]", "Tolvane TB-4K UHD"},
      {"Tolvane TB-HD [2002]", "Tolvane TB-HD"},
      {"  Tolvane Play   [3003] extra", "Tolvane Play"},
      {"Tolvane Play", "Tolvane Play"},
      {"[4001]", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(vornel::modelDescription(c.line), c.description) << c.line;

  TempFolder folder;
  EXPECT_EQ(vornel::tipoModelo(folder.write("Tolvane.info", "Tolvane TB-HD [2002]\nsecond line\n")),
            "Tolvane TB-HD");
  EXPECT_EQ(vornel::tipoModelo(folder.file("missing")), "");
}

TEST(VersionLine, JoinsVersionAndBuildAndIsEmptyWhenEitherIsUnknown) {
  EXPECT_EQ(vornel::versionLine(std::string("7.1"), std::string("004")), "Tolvane 7.1.004");
  EXPECT_EQ(vornel::versionLine(Error{"no version"}, std::string("004")), "");
  EXPECT_EQ(vornel::versionLine(std::string("7.1"), Error{"no build"}), "");
}

TEST(FeedPackages, ListsTheFeedsPluginsThatAreNotInstalled) {
  const std::string index =
      "Package: enigma2-plugin-extensions-epgimport\nVersion: 1.0\nArchitecture: all\n\n"
      "Package: enigma2-plugin-softcams-oscam\nVersion: 2.1\n\n"
      "Package: kernel-module-dvb-usb\nVersion: 1\n\n"
      "Package: enigma2-plugin-extensions-aaa\nVersion: 3\n\n"
      "Package: -enigma2-plugin-evil\n\n"
      "Package: enigma2-plugin-two words\n\n"
      "Description: Package: enigma2-plugin-not-a-field\n";
  const std::vector<std::string> names = tolvaneplug::packageNames(index);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "enigma2-plugin-extensions-epgimport", "enigma2-plugin-softcams-oscam",
                       "kernel-module-dvb-usb", "enigma2-plugin-extensions-aaa"}));

  const std::set<std::string> installed = tolvaneplug::installedNames(
      {"enigma2-plugin-softcams-oscam - 2.1", "busybox - 1.36", "garbage line without version"});
  EXPECT_EQ(installed, (std::set<std::string>{"busybox", "enigma2-plugin-softcams-oscam"}));

  std::vector<std::string> feed = names;
  feed.push_back("enigma2-plugin-extensions-aaa");  // listed by two indexes
  EXPECT_EQ(tolvaneplug::missingPlugins(feed, installed),
            (std::vector<std::string>{"enigma2-plugin-extensions-aaa",
                                      "enigma2-plugin-extensions-epgimport"}));
}

TEST(FeedPackages, ReadsEveryIndexOfTheListsFolder) {
  TempFolder folder;
  folder.write("tolvane", "Package: enigma2-plugin-a\n\nPackage: enigma2-plugin-b\n");
  folder.write("extra", "Package: enigma2-plugin-c\n");
  std::vector<std::string> names = tolvaneplug::feedPackageNames(folder.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"enigma2-plugin-a", "enigma2-plugin-b", "enigma2-plugin-c"}));
  EXPECT_TRUE(tolvaneplug::feedPackageNames(folder.file("missing")).empty());
}

}  // namespace
