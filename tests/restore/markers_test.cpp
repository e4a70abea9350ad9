// The stick's image folder read back from the restore log, and its force markers reset; in a
// folder of the test's own.

#include "restore/markers.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/support/TempFolder.h"

namespace plugin {
namespace {

namespace fs = std::filesystem;

TEST(UsbImageFolder, JoinsTheLogValuesAndUsesOnlyAFolderUnderMedia) {
  struct Case {
    const char* usb;
    const char* path;
    const char* folder;
  } cases[] = {
      {"/media/usb/", "tolbox/tb4k", "/media/usb/tolbox/tb4k"},
      {"/media/usb/", "/model/folder", "/media/usb/model/folder"},
      {"", "", "/NA/NA/"},
      {"/media/usb/", "", "/media/usb/"},
      {"/etc/", "enigma2", "/NA/NA/"},
      {"/media/usb/", "../../etc", "/NA/NA/"},
      {"/media/", "..", "/NA/NA/"},
      {"media/usb/", "x", "/NA/NA/"},
  };
  for (const Case& c : cases) {
    const std::string usb = c.usb, path = c.path;
    const UsbImageFolder found = usbImageFolder(&usb, &path);
    EXPECT_EQ(found.folder, c.folder) << c.usb << c.path;
    EXPECT_EQ(found.info, "USB:[" + usb + "]\nPATH:[" + path + "]");
  }
  const UsbImageFolder noLog = usbImageFolder(nullptr, nullptr);
  EXPECT_EQ(noLog.info, "NA");
  EXPECT_EQ(noLog.folder, "/NA/NA/");
}

TEST(ResetMarkers, PutsTheMarkersBackIntoTheirNoForms) {
  using Names = std::set<std::string>;
  struct Case {
    Names before;
    Names after;
    const char* entries;
  } cases[] = {
      {{"tolvaneforce", "force", "force.update"},
       {"noforce", "noforce.update"},
       "\n-> NOFORCE RESTORED\n-> FORCE RENAMED TO NOFORCE"},
      {{"tolvaneforce", "force"}, {"noforce"}, "\n-> NOFORCE RESTORED"},
      {{"force"}, {"noforce"}, "\n-> FORCE RENAMED TO NOFORCE"},
      {{"force.update"}, {"noforce.update"}, "\n-> FORCE RENAMED TO NOFORCE"},
      {{"tolvaneforce"}, {"tolvaneforce"}, ""},
      {{"noforce"}, {"noforce"}, ""},
      {{}, {}, ""},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path& dir = folder.path();
    for (const auto& name : c.before) std::ofstream(dir / name) << name << "\n";
    EXPECT_EQ(resetMarkers(dir.string()), c.entries);
    Names after;
    for (const auto& entry : fs::directory_iterator(dir)) after.insert(entry.path().filename());
    EXPECT_EQ(after, c.after);
  }
}

}  // namespace
}  // namespace plugin
