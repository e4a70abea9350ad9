// Image zips on a stick: found by name, newest first; unzipped and checked against their listing;
// their version read; hostile names never run.

#include "backup/zips.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "helpers/runners.h"
#include "tests/support/Files.h"

namespace plugin {
namespace {

namespace fs = std::filesystem;

const std::string kStick = "/media/hdd/";

// A zip at `zip` of the files (path inside the zip, contents), made with the system's zip.
void makeZip(const std::string& zip,
             const std::vector<std::pair<std::string, std::string>>& files) {
  // Files are staged here and zipped from inside the tree, so entries get relative paths such as
  // tolbox/tb4k/force. Clearing the tree first keeps leftovers of an aborted call out of the zip.
  const std::string tree = "/tmp/ziptree";
  fs::remove_all(tree);
  for (const auto& [path, text] : files) write(tree + "/" + path, text);
  fs::create_directories(fs::path(zip).parent_path());
  // zip adds to an archive that already exists, so a zip left at this path would keep its old
  // entries.
  fs::remove(zip);
  // A run without a status counts as -1 and fails. A failed ASSERT returns from this helper only;
  // the calling test goes on.
  ASSERT_EQ(runShellLine("cd " + tree + " && zip -qr " + shellQuote(zip) + " .").valueOr(-1), 0);
  fs::remove_all(tree);
}

// -o overwrites without asking, which the tests that unzip a second time over the same folder
// need.
bool unzipInto(const std::string& zip, const std::string& folder) {
  return cargaosinfo2("unzip -o -d " + shellQuote(folder) + " " + shellQuote(zip)).has_value();
}

class ZipsBox : public ::testing::Test {
 protected:
  void TearDown() override {
    // These are the folders the tests make under the stick; a test that unzips into a new top
    // folder has to add it here.
    for (const char* made : {"/media/hdd/zips", "/media/hdd/tolbox", "/media/hdd/my image",
                             "/media/hdd/tb4k", "/media/hdd/tol[box]", "/media/hdd/tolb"}) {
      fs::remove_all(made);
    }
  }
};

TEST_F(ZipsBox, FindsImageZipsByNameNewestFirst) {
  const std::string folder = kStick + "zips/";
  // The first two differ in the case of "usb" and are both found. Each of the others breaks the
  // name in one way: extension in capitals, other prefix, no "_usb", something after ".zip". The
  // contents are no real archive, so getzips goes by the name alone.
  const std::string names[] = {
      "tolvane-7.3.001-tolbox4k_usb.zip", "tolvane-7.4.001-tolbox4k_USB.zip",
      "tolvane-7.2.001-tolbox4k_usb.ZIP", "other-7.3.001_usb.zip",
      "tolvane-7.3.001-tolbox4k.zip",     "tolvane-old_usb.zip.part"};
  for (const std::string& name : names) write(folder + name, "zip");
  auto now = fs::file_time_type::clock::now();
  // Times are set by hand because files written in a row could tie. Moving names[0] from two hours
  // ago to now then turns the order round, which shows that it follows the time and not the name.
  fs::last_write_time(folder + names[0], now - std::chrono::hours(2));
  fs::last_write_time(folder + names[1], now - std::chrono::hours(1));
  EXPECT_EQ(getzips(folder),
            std::optional<std::vector<std::string>>({folder + names[1], folder + names[0]}));
  fs::last_write_time(folder + names[0], now);
  EXPECT_EQ(getzips(folder),
            std::optional<std::vector<std::string>>({folder + names[0], folder + names[1]}));

  // An empty folder name gives no list at all, while a folder without zips gives a list that is
  // empty.
  EXPECT_EQ(getzips(""), std::nullopt);
  fs::create_directories(kStick + "zips/empty");
  auto none = getzips(kStick + "zips/empty/");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  EXPECT_FALSE(fs::exists("/tmp/templist"));
}

TEST_F(ZipsBox, UnzippedImagesPassTheCheck) {
  // The last two cases have nothing to compare: empty files and files in the zip's root are left
  // out of the listing's entries, so the check passes.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
  } cases[] = {
      {"one folder",
       {{"tolbox/tb4k/imageversion", "7.3.001\n"},
        {"tolbox/tb4k/rootfs.tar.gz", std::string(70000, 'r')}}},
      {"several folders",
       {{"tolbox/tb4k/imageversion", "7.3.001\n"},
        {"tolbox/tb4k/rootfs.tar.gz", "rootfs"},
        {"tolbox/extra/kernel.bin", "kernel"}}},
      {"blank in a folder, folder named like its file",
       {{"my image/tb4k/tb4k", "image"}, {"tb4k/tb4k/tb4k", "again"}}},
      {"empty files only", {{"tolbox/tb4k/force", ""}}},
      {"files in its root only", {{"readme.txt", "read me"}}},
  };
  const std::string zip = kStick + "zips/tolvane-7.3.001-tolbox4k_usb.zip";
  for (const Case& c : cases) {
    makeZip(zip, c.files);
    ASSERT_TRUE(unzipInto(zip, kStick)) << c.what;
    EXPECT_TRUE(verificaDes(zip, kStick)) << c.what << slurp("/tmp/graviks_errzip.log");
    // Called by hand between cases, so that no case passes on files an earlier one unzipped: the
    // first two both hold tolbox/tb4k/imageversion.
    TearDown();
  }
  // A zip that is not there has nothing to check.
  EXPECT_TRUE(verificaDes(kStick + "zips/none_usb.zip", kStick));
}

// Given an image folder whose name holds a wildcard of unzip's and a folder that the wildcard
// would match: an unzip that holds back the image folder's markers writes everything else, the
// other folder's "force" too, and passes the check of what it wrote; a second run with the
// markers' names writes them and nothing else.
TEST_F(ZipsBox, TheMarkersHeldBackAreUnzippedByTheirOwnRunOnly) {
  const std::string zip = kStick + "zips/tolvane-7.3.001-tolbox4k_usb.zip";
  makeZip(zip, {{"tol[box]/tb4k/rootfs.tar.gz", "rootfs"},
                {"tol[box]/tb4k/force", "1\n"},
                {"tol[box]/tb4k/Force.update", ""},
                {"tolb/tb4k/force", "other"}});
  std::vector<std::string> marcas = zipMarkers(devzip(zip), "tol[box]/tb4k");
  // zip stores files in the folder's own order, which is not fixed. Sorted by byte, "Force.update"
  // comes before "force".
  std::sort(marcas.begin(), marcas.end());
  ASSERT_EQ(marcas,
            (std::vector<std::string>{"tol[box]/tb4k/Force.update", "tol[box]/tb4k/force"}));
  auto esMarca = [&](const std::string& path) {
    return std::find(marcas.begin(), marcas.end(), path) != marcas.end();
  };
  const std::string unzip = "unzip -o -d " + shellQuote(kStick) + " " + shellQuote(zip);

  // zipPatterns starts each name with a blank, so its result can follow -x directly. Unescaped,
  // "tol[box]" would mean "tol" and one of b, o or x: tolb/tb4k/force would be held back and the
  // real markers written.
  ASSERT_TRUE(cargaosinfo2(unzip + " -x" + zipPatterns(marcas)));
  EXPECT_EQ(slurp(kStick + "tol[box]/tb4k/rootfs.tar.gz"), "rootfs");
  EXPECT_EQ(slurp(kStick + "tolb/tb4k/force"), "other");
  EXPECT_FALSE(fs::exists(kStick + "tol[box]/tb4k/force"));
  EXPECT_FALSE(fs::exists(kStick + "tol[box]/tb4k/Force.update"));
  // The third argument picks the paths to check; here it leaves out the markers, which this run
  // did not write.
  EXPECT_TRUE(verificaDes(zip, kStick, std::not_fn(esMarca)));
  EXPECT_FALSE(verificaDes(zip, kStick, esMarca));  // the marker with bytes is not there yet

  // Both files are removed so that the next run can show it writes only markers: either of them
  // coming back would mean a pattern matched too much.
  fs::remove(kStick + "tolb/tb4k/force");
  fs::remove(kStick + "tol[box]/tb4k/rootfs.tar.gz");
  ASSERT_TRUE(cargaosinfo2(unzip + zipPatterns(marcas)));
  EXPECT_EQ(slurp(kStick + "tol[box]/tb4k/force"), "1\n");
  EXPECT_TRUE(fs::exists(kStick + "tol[box]/tb4k/Force.update"));
  EXPECT_FALSE(fs::exists(kStick + "tolb/tb4k/force"));
  EXPECT_FALSE(fs::exists(kStick + "tol[box]/tb4k/rootfs.tar.gz"));
  EXPECT_TRUE(verificaDes(zip, kStick, esMarca));
}

TEST_F(ZipsBox, AShortOrMissingFileIsRefusedWithItsRecord) {
  const std::string zip = kStick + "zips/tolvane-7.3.001-tolbox4k_usb.zip";
  makeZip(zip, {{"tolbox/tb4k/imageversion", "7.3.001\n"},
                {"tolbox/tb4k/rootfs.tar.gz", "rootfs-data"},
                {"tolbox/extra/kernel.bin", "kernel"}});
  ASSERT_TRUE(unzipInto(zip, kStick));

  // One byte short of the 11 in "rootfs-data" is enough to be refused. The record gives the size
  // the zip lists, 11, not the 10 found on the stick.
  fs::resize_file(kStick + "tolbox/tb4k/rootfs.tar.gz", 10);
  EXPECT_FALSE(verificaDes(zip, kStick));
  EXPECT_EQ(slurp("/tmp/graviks_errzip.log"), "/media/hdd/ :: tolbox/tb4k/ :: rootfs.tar.gz-11\n");

  // Unzipping again restores the short file, leaving the removed kernel.bin as the only fault. The
  // log then holds that one line, so a new check replaces the earlier record.
  ASSERT_TRUE(unzipInto(zip, kStick));
  fs::remove(kStick + "tolbox/extra/kernel.bin");
  EXPECT_FALSE(verificaDes(zip, kStick));
  EXPECT_EQ(slurp("/tmp/graviks_errzip.log"), "/media/hdd/ :: tolbox/extra/ :: kernel.bin-6\n");

  ZipListing listing = devzip(zip);
  ASSERT_TRUE(listing.entries);
  EXPECT_EQ(listing.entries->size(), 3u);
  // The folder of the first file the zip lists.
  EXPECT_TRUE(listing.topFolder == "tolbox/tb4k/" || listing.topFolder == "tolbox/extra/");
  EXPECT_FALSE(devzip(kStick + "zips/none.zip").entries);
}

TEST_F(ZipsBox, HostileZipNamesOnTheStickRunNothing) {
  // An injected command would leave "injected" in the shell's folder.
  ASSERT_EQ(::chdir("/tmp"), 0);
  const std::string folder = kStick + "zips/";
  // A file name cannot hold a slash, so an injected touch can only write to the current folder,
  // hence the chdir above. The names try a closing quote, both forms of command substitution,
  // separators after a blank, and a backslash with a double quote.
  const std::string listed[] = {"tolvane-a';touch injected;'_usb.zip",
                                "tolvane-$(touch injected)_usb.zip",
                                "tolvane-`touch injected`_usb.zip",
                                "tolvane-b c;touch injected&_usb.zip", "tolvane--rf \\\"_usb.zip"};
  for (const std::string& name : listed)
    makeZip(folder + name, {{"tolbox/tb4k/imageversion", "7\n"}});
  // A line end in the name splits the listing: that zip is skipped, not run.
  makeZip(folder + "tolvane-x\ntouch injected\n_usb.zip", {{"tolbox/tb4k/imageversion", "7\n"}});

  auto found = getzips(folder);
  ASSERT_TRUE(found);
  std::set<std::string> expected;
  for (const std::string& name : listed) expected.insert(folder + name);
  // Compared as sets, since zips made moments apart have no order worth relying on.
  EXPECT_EQ(std::set<std::string>(found->begin(), found->end()), expected);
  for (const std::string& zip : *found) {
    ASSERT_TRUE(devzip(zip).entries) << zip;
    EXPECT_EQ(devzip(zip).entries->size(), 1u) << zip;
    ASSERT_TRUE(unzipInto(zip, kStick)) << zip;
    EXPECT_TRUE(verificaDes(zip, kStick)) << zip;
  }
  EXPECT_FALSE(fs::exists("/tmp/injected"));
  ASSERT_EQ(::chdir("/"), 0);
}

TEST_F(ZipsBox, VersionFromTheFirstLineOfImageversion) {
  const std::string folder = kStick + "tolbox/tb4k";
  // Blanks, tabs and the carriage return are trimmed from both ends. Up to 50 characters are kept
  // whole; 51 become 47 and "...", which is 50 again.
  struct Case {
    std::string contents;
    std::string version;
  } cases[] = {
      {"7.3.001\nsecond line\n", "7.3.001"},
      {"  \t7.3.001 \r\n", "7.3.001"},
      {"", ""},
      {std::string(50, 'v') + "\n", std::string(50, 'v')},
      {std::string(51, 'v') + "\n", std::string(47, 'v') + "..."},
  };
  for (const Case& c : cases) {
    write(folder + "/imageversion", c.contents);
    EXPECT_EQ(usbImageVersion(folder), c.version) << c.contents;
  }
  // A missing file reads the same as an empty one.
  fs::remove(folder + "/imageversion");
  EXPECT_EQ(usbImageVersion(folder), "");
}

}  // namespace
}  // namespace plugin
