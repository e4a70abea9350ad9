// Reading the listing that "unzip -l" prints for an image zip.

#include "backup/zips.h"

#include <gtest/gtest.h>

namespace plugin {
namespace {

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
  std::vector<ZipEntry> expected = {
      {6, "imageversion", "tolbox/tb4k/"}, {5242880, "rootfs.tar.gz", "tolbox/tb4k/"},
      {9, "kernel.bin", "tolbox/extra/"},  {4, "tb4k", "my image/with blanks/"},
      {7, "tb4k", "tb4k/tb4k/"},
  };
  EXPECT_EQ(*parsed.entries, expected);
  EXPECT_EQ(parsed.topFolder, std::optional<std::string>("tolbox/tb4k/"));
}

TEST(ParseZipListing, AnImageWithFilesOnlyInItsRootListsNothing) {
  ZipListing parsed = parseZipListing(listing({"       12  2026-12-31 09:00   readme.txt"}));
  ASSERT_TRUE(parsed.entries);
  EXPECT_TRUE(parsed.entries->empty());
  EXPECT_FALSE(parsed.topFolder);

  ZipListing empty = parseZipListing("");
  ASSERT_TRUE(empty.entries);
  EXPECT_TRUE(empty.entries->empty());
}

TEST(ParseZipListing, SizesAbove4GiBAndOtherDateForms) {
  ZipListing parsed = parseZipListing(listing({
      "5000000000  12-31-2026 09:00   tolbox/tb4k/rootfs.tar.gz",
  }));
  ASSERT_TRUE(parsed.entries);
  ASSERT_EQ(parsed.entries->size(), 1u);
  EXPECT_EQ(parsed.entries->front().size, 5000000000LL);
}

}  // namespace
}  // namespace plugin
