// Reading the listing that "unzip -l" prints for an image zip.

#include "backup/zips.h"

#include <gtest/gtest.h>

namespace plugin {
namespace {

// The closing lines are fixed and do not add up with the rows given, so the tests hold only if the
// parser ignores the totals. The total line starts with a number as a file's row does, yet must
// not become an entry.
std::string listing(const std::vector<std::string>& rows) {
  std::string text =
      "Archive:  /media/usb/tolvane-7.3.001-tolbox4k_usb.zip\n"
      "  Length      Date    Time    Name\n"
      "---------  ---------- -----   ----\n";
  for (const std::string& row : rows) text += row + "\n";
  text +=
      "---------                     -------\n"
      "  5242886                     4 files\n";
  return text;
}

TEST(ParseZipListing, TakesFilesWithASizeAndTheirOwnFolders) {
  ZipListing parsed = parseZipListing(listing({
      "        0  2026-12-31 09:00   tolbox/tb4k/",
      "        6  2026-12-31 09:00   tolbox/tb4k/imageversion",
      "  5242880  2026-12-31 09:00   tolbox/tb4k/rootfs.tar.gz",
      "        0  2026-12-31 09:00   tolbox/tb4k/force",
      "       12  2026-12-31 09:00   readme.txt",
      "        9  2026-12-31 09:00   tolbox/extra/kernel.bin",
      "        4  2026-12-31 09:00   my image/with blanks/tb4k",
      "        7  2026-12-31 09:00   tb4k/tb4k/tb4k",
  }));
  ASSERT_TRUE(parsed.entries);
  // A path is split at its last slash: "my image/with blanks/tb4k" gives the name "tb4k" and the
  // folder "my image/with blanks/". The empty force and the root's readme.txt are missing here but
  // present in parsed.files.
  std::vector<ZipEntry> expected = {
      {6, "imageversion", "tolbox/tb4k/"}, {5242880, "rootfs.tar.gz", "tolbox/tb4k/"},
      {9, "kernel.bin", "tolbox/extra/"},  {4, "tb4k", "my image/with blanks/"},
      {7, "tb4k", "tb4k/tb4k/"},
  };
  EXPECT_EQ(*parsed.entries, expected);
  EXPECT_EQ(parsed.topFolder, std::optional<std::string>("tolbox/tb4k/"));
  // Every file by its path, the empty marker too; folders are no files.
  EXPECT_EQ(parsed.files,
            (std::vector<std::string>{"tolbox/tb4k/imageversion", "tolbox/tb4k/rootfs.tar.gz",
                                      "tolbox/tb4k/force", "readme.txt", "tolbox/extra/kernel.bin",
                                      "my image/with blanks/tb4k", "tb4k/tb4k/tb4k"}));
}

// The markers that arm the stick are those of the model's image folder, in any letter case.
TEST(ZipMarkers, TheImageFoldersForceMarkersAndNoOtherFile) {
  const std::vector<std::string> files = {
      "tolbox/tb4k/rootfs.tar.gz", "tolbox/tb4k/force.update", "tolbox/tb4k/noforce",
      "TOLBOX/TB4K/FORCE",         "tolbox/tb4k2/force",       "tolbox/tb4k/sub/force",
      "tolbox/tb4k/force.bak",     "xtolbox/tb4k/force",       "force",
      "tolbox/tb4k/tolvaneforce"};
  // Only `files` is filled in, as markers may be empty and would then be missing from `entries`.
  ZipListing listing;
  listing.files = files;
  // The folder must match as a whole, which rules out tb4k2, sub and xtolbox, and so must the file
  // name, which rules out noforce and force.bak. Results keep the zip's own spelling,
  // "TOLBOX/TB4K/FORCE", because unzip matches case.
  const std::vector<std::string> marcas = {"tolbox/tb4k/force.update", "TOLBOX/TB4K/FORCE"};
  struct Case {
    const char* rutausb;
    std::vector<std::string> expected;
  } cases[] = {
      {"tolbox/tb4k", marcas}, {"tolbox//tb4k/", marcas}, {"/tolbox/tb4k", marcas},
      {"tolbox/tbhd", {}},     {"", {"force"}},  // the stick's root is the image folder
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zipMarkers(listing, c.rutausb), c.expected) << c.rutausb;
  }
}

// Unzip takes its names as patterns: its wildcards are escaped, then the shell's quoting.
TEST(ZipPatterns, EachNameMatchesOnlyItself) {
  // No names add nothing to the command, and unzip given no names extracts every entry.
  EXPECT_EQ(zipPatterns({}), "");
  EXPECT_EQ(zipPatterns({"tolbox/tb4k/force", "tolbox/tb4k/force.update"}),
            " tolbox/tb4k/force tolbox/tb4k/force.update");
  // The closing bracket needs no backslash, since it means nothing once the opening one is
  // escaped.
  EXPECT_EQ(zipPatterns({"tol[box]/t*?/force"}), " 'tol\\[box]/t\\*\\?/force'");
  // The backslash is doubled for unzip; the quote is then closed, escaped and reopened for the
  // shell.
  EXPECT_EQ(zipPatterns({"a\\b/it's/force"}), " 'a\\\\b/it'\\''s/force'");
}

TEST(ParseZipListing, AnImageWithFilesOnlyInItsRootListsNothing) {
  ZipListing parsed = parseZipListing(listing({"       12  2026-12-31 09:00   readme.txt"}));
  ASSERT_TRUE(parsed.entries);
  EXPECT_TRUE(parsed.entries->empty());
  EXPECT_FALSE(parsed.topFolder);

  // Even empty text gives a list, not a missing one.
  ZipListing empty = parseZipListing("");
  ASSERT_TRUE(empty.entries);
  EXPECT_TRUE(empty.entries->empty());
}

TEST(ParseZipListing, SizesAbove4GiBAndOtherDateForms) {
  // 5000000000 is above 2^32; kept in 32 bits it would come out as 705032704.
  ZipListing parsed = parseZipListing(listing({
      "5000000000  12-31-2026 09:00   tolbox/tb4k/rootfs.tar.gz",
  }));
  ASSERT_TRUE(parsed.entries);
  ASSERT_EQ(parsed.entries->size(), 1u);
  EXPECT_EQ(parsed.entries->front().size, 5000000000LL);
}

}  // namespace
}  // namespace plugin
