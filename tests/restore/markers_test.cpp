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
  using namespace std::string_literals;
  struct Case {
    std::string usb;
    std::string path;
    const char* folder;
    const char* refusal;
  } cases[] = {
      {"/media/usb/", "tolbox/tb4k", "/media/usb/tolbox/tb4k", ""},
      {"/media/usb/", "/model/folder", "/media/usb/model/folder", ""},
      {"", "", "/NA/NA/", ""},
      {"/media/usb/", "", "/media/usb/", ""},
      {"/etc/", "enigma2", "/NA/NA/", ""},
      {"media/usb/", "x", "/NA/NA/", ""},
      {"/media/usb/", "../../etc", "/NA/NA/",
       "\n->ERROR [stick folder /media/usb/../../etc has a \"..\" component: its markers are left "
       "as they are]"},
      {"/media/", "..", "/NA/NA/",
       "\n->ERROR [stick folder /media/.. has a \"..\" component: its markers are left as they "
       "are]"},
      // A NUL ends the path for every system call: "/media/..\0" would mean "/".
      {"/media/..\0"s, "", "/NA/NA/",
       "\n->ERROR [stick folder /media/..\\0 holds a control byte: its markers are left as they "
       "are]"},
      {"/media/usb/", "tol\x1b[2Jbox\n", "/NA/NA/",
       "\n->ERROR [stick folder /media/usb/tol\\x1b[2Jbox\\x0a holds a control byte: its markers "
       "are left as they are]"},
      {"/media/usb\x7f/", "x", "/NA/NA/",
       "\n->ERROR [stick folder /media/usb\\x7f/x holds a control byte: its markers are left as "
       "they are]"},
  };
  for (const Case& c : cases) {
    const UsbImageFolder found = usbImageFolder(&c.usb, &c.path);
    EXPECT_EQ(found.folder, c.folder) << c.usb << c.path;
    EXPECT_EQ(found.refusal, c.refusal) << c.usb << c.path;
    EXPECT_EQ(found.info, "USB:[" + c.usb + "]\nPATH:[" + c.path + "]");
  }
  const UsbImageFolder noLog = usbImageFolder(nullptr, nullptr);
  EXPECT_EQ(noLog.info, "NA");
  EXPECT_EQ(noLog.folder, "/NA/NA/");
  EXPECT_EQ(noLog.refusal, "");
}

TEST(ResetMarkers, PutsTheMarkersBackIntoTheirNoFormsAndTellsWhatHappened) {
  using Names = std::set<std::string>;
  // A name ending in "/" is a folder, one ending in "@" a link to "noforce.update"; the rest are
  // files. "$" in the entries stands for the folder.
  struct Case {
    Names before;
    Names after;
    const char* entries;
    bool armed;
  } cases[] = {
      {{"tolvaneforce", "force", "force.update"},
       {"noforce", "noforce.update"},
       "\n-> NOFORCE RESTORED\n-> FORCE RENAMED TO NOFORCE",
       false},
      {{"tolvaneforce", "force"}, {"noforce"}, "\n-> NOFORCE RESTORED", false},
      {{"force"}, {"noforce"}, "\n-> FORCE RENAMED TO NOFORCE", false},
      {{"force.update"}, {"noforce.update"}, "\n-> FORCE RENAMED TO NOFORCE", false},
      {{"tolvaneforce"}, {"tolvaneforce"}, "", false},
      {{"noforce"}, {"noforce"}, "", false},
      {{}, {}, "", false},
      // A folder where "force" would go: the marker is removed instead, and no rename claimed.
      {{"tolvaneforce", "force", "noforce/"},
       {"noforce/"},
       "\n->ERROR [$/force cannot be moved to $/noforce: Is a directory]"
       "\n-> MARKER REMOVED[$/force]",
       false},
      {{"force.update", "noforce.update/"},
       {"noforce.update/"},
       "\n->ERROR [$/force.update cannot be moved to $/noforce.update: Is a directory]"
       "\n-> MARKER REMOVED[$/force.update]",
       false},
      {{"force.update", "force", "noforce/"},
       {"noforce.update", "noforce/"},
       "\n->ERROR [$/force cannot be moved to $/noforce: Is a directory]"
       "\n-> MARKER REMOVED[$/force]\n-> FORCE RENAMED TO NOFORCE",
       false},
      // A link or a folder at "force" is no marker: nothing flashes, nothing is touched, and
      // "tolvaneforce" stays while "force" does.
      {{"tolvaneforce", "force/"}, {"tolvaneforce", "force/"}, "", false},
      {{"tolvaneforce", "force@", "noforce.update"},
       {"tolvaneforce", "force@", "noforce.update"},
       "",
       false},
      {{"force.update@", "noforce.update"}, {"force.update@", "noforce.update"}, "", false},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path& dir = folder.path();
    for (std::string name : c.before) {
      if (name.back() == '/') {
        fs::create_directories(dir / name / "kept");
      } else if (name.back() == '@') {
        name.pop_back();
        fs::create_symlink("noforce.update", dir / name);
      } else {
        std::ofstream(dir / name) << name << "\n";
      }
    }
    const MarkerReset reset = resetMarkers(dir.string());
    std::string entries = c.entries;
    for (size_t at = entries.find('$'); at != std::string::npos; at = entries.find('$', at))
      entries.replace(at, 1, dir.string());
    EXPECT_EQ(reset.entries, entries);
    EXPECT_EQ(reset.armed(), c.armed) << entries;
    EXPECT_EQ(reset.stuck, "");
    Names after;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename();
      after.insert(entry.is_symlink() ? name + "@" : entry.is_directory() ? name + "/" : name);
    }
    EXPECT_EQ(after, c.after) << entries;
  }
}

}  // namespace
}  // namespace plugin
