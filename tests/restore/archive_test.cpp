// The archive's names, the compatibility test, and the checked unpack into a folder of the test's
// own (never "/": that runs only in a receiver box).

#include "restore/archive.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempFolder.h"

namespace plugin {
namespace {

namespace fs = std::filesystem;

TEST(ArchiveNames, FixedNameFirstAndTheDoneAndCancelForms) {
  EXPECT_EQ(archiveName(true, "tolvanebackup_tolbox4k.tar.gz"), "tolvanebackup.tar.gz");
  EXPECT_EQ(archiveName(false, "tolvanebackup_tolbox4k.tar.gz"), "tolvanebackup_tolbox4k.tar.gz");
  EXPECT_EQ(doneName("tolvanebackup_tolbox4k.tar.gz"), "tolvanebackup_tolbox4k.done.tar.gz");
  EXPECT_EQ(doneName("tolvanebackup.tar.gz"), "tolvanebackup.done.tar.gz");
  EXPECT_EQ(cancelName("tolvanebackup_tolbox4k.tar.gz"), "tolvanebackup_tolbox4k.cancel.tar.gz");
  EXPECT_EQ(cancelName("tolvanebackup.tar.gz"), "tolvanebackup.cancel.tar.gz");
}

TEST(Compatibility, RefusesOnlyAListedVersionWithoutTheMarker) {
  struct Case {
    const char* version;
    const char* excluded;
    bool marker;
    bool refused;
  } cases[] = {
      {"7.2.001", "7.2.001", false, true},
      {"7.2.001", "7.2.001", true, false},
      {"7.2.00", "7.2.001", false, false},    // a prefix of a member
      {"7.2.0011", "7.2.001", false, false},  // a member with more after it
      {"2.001", "7.2.001", false, false},     // a tail of a member
      {"7.3.001", "7.2.001,7.3.001", false, true},
      {"7.3.001", "7.1.004", false, false},
      {".", "7.2.001", false, false},  // no version could be read
  };
  for (const Case& c : cases)
    EXPECT_EQ(isRefused(c.version, c.excluded, c.marker), c.refused)
        << c.version << " in " << c.excluded << (c.marker ? " with marker" : "");
}

TEST(ArchiveListing, RefusesMembersWithAParentComponent) {
  struct Case {
    const char* listing;
    bool safe;
  } cases[] = {
      {"etc/enigma2/settings\netc/plugins\n", true},
      {"", true},
      {"etc/a..b\n..etc/x\n", true},
      {"etc/tuxbox/config/./\netc/tuxbox/config/./oscam.server\n", true},
      {"etc/\n../etc/passwd\n", false},
      {"etc/../../root/x\n", false},
      {"etc/enigma2/..\n", false},
      {"/../x\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(checkListing(c.listing).ok(), c.safe) << c.listing;
  EXPECT_EQ(checkListing("etc/\n../etc/passwd\n").error().message, "unsafe member: ../etc/passwd");
}

// A folder of the test's own, with an archive made by the system's tar.
class Unpack : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.empty());
    fs::create_directories(dir / "src/etc/enigma2");
    fs::create_directories(dir / "root/etc/enigma2");
    write(dir / "src/etc/enigma2/settings", "config.osd.language=es_ES\n");
    write(dir / "src/etc/plugins", "enigma2-plugin-extensions-a\n");
    write(dir / "root/etc/enigma2/settings", "config.osd.language=en_GB\n");
  }
  static void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string make(const std::string& name, const std::string& members = "etc") {
    const std::string archive = (dir / name).string();
    const std::string command = "cd '" + (dir / "src").string() + "' && tar -czPf '" + archive +
                                "' " + members + " 2>/dev/null";
    EXPECT_EQ(system(command.c_str()), 0) << command;
    return archive;
  }
  Result<void> unpack(const std::string& archive) {
    return unpackArchive(archive, (dir / "root").string(), (dir / "scratch").string());
  }
  std::string rootSettings() { return read(dir / "root/etc/enigma2/settings"); }

  TempFolder folder_;
  const fs::path dir = folder_.path();
};

TEST_F(Unpack, UnpacksAWholeArchiveOverTheFolder) {
  const std::string archive = make("good.tar.gz");
  ASSERT_TRUE(unpack(archive).ok());
  EXPECT_EQ(rootSettings(), "config.osd.language=es_ES\n");
  EXPECT_EQ(read(dir / "root/etc/plugins"), "enigma2-plugin-extensions-a\n");
  EXPECT_FALSE(fs::exists(dir / "scratch"));
}

// Given a root that keeps "etc/tuxbox/config" behind a link, an archive's folder of that name,
// real or written through a link by the backup ("etc/tuxbox/config/./..."), lands behind the link
// and leaves it a link.
TEST_F(Unpack, WritesThroughTheRootsLinkToAFolder) {
  fs::create_directories(dir / "src/etc/tuxbox/config");
  write(dir / "src/etc/tuxbox/config/oscam.server", "[reader]\n");
  const std::string real = make("real.tar.gz", "etc/tuxbox");
  const std::string dotted = make("dotted.tar.gz", "etc/tuxbox/config/.");
  for (const std::string& archive : {real, dotted}) {
    SCOPED_TRACE(archive);
    fs::remove_all(dir / "root/etc/tuxbox");
    fs::remove_all(dir / "root/var/keys");
    fs::create_directories(dir / "root/var/keys");
    fs::create_directories(dir / "root/etc/tuxbox");
    write(dir / "root/var/keys/SoftCam.Key", "F 00 11\n");
    fs::create_directory_symlink("../../var/keys", dir / "root/etc/tuxbox/config");
    auto unpacked = unpack(archive);
    ASSERT_TRUE(unpacked.ok()) << unpacked.error().message;
    EXPECT_TRUE(fs::is_symlink(dir / "root/etc/tuxbox/config"));
    EXPECT_EQ(read(dir / "root/var/keys/oscam.server"), "[reader]\n");
    EXPECT_EQ(read(dir / "root/var/keys/SoftCam.Key"), "F 00 11\n");
  }
}

TEST_F(Unpack, WritesNothingFromABrokenOrUnsafeArchive) {
  // Truncated: the first half of a real archive.
  const std::string good = make("good.tar.gz");
  const std::string whole = read(good);
  const std::string truncated = (dir / "truncated.tar.gz").string();
  write(truncated, whole.substr(0, whole.size() / 2));
  // Not an archive at all.
  const std::string garbage = (dir / "garbage.tar.gz").string();
  write(garbage, "this is no gzip data\n");
  // A member that climbs out of the folder, after one that would overwrite the settings.
  fs::create_directories(dir / "src/sub");
  write(dir / "evil", "owned\n");
  const std::string unsafe = make("unsafe.tar.gz", "etc ../evil");

  struct Case {
    std::string archive;
    std::string message;
  } cases[] = {
      {(dir / "missing.tar.gz").string(), (dir / "missing.tar.gz").string() + ": file not found"},
      {truncated, truncated + ": cannot be read"},
      {garbage, garbage + ": cannot be read"},
      {unsafe, unsafe + ": unsafe member: ../evil"},
  };
  for (const Case& c : cases) {
    auto unpacked = unpack(c.archive);
    ASSERT_FALSE(unpacked.ok()) << c.archive;
    EXPECT_EQ(unpacked.error().message.substr(0, c.message.size()), c.message);
    EXPECT_EQ(rootSettings(), "config.osd.language=en_GB\n") << c.archive;
    EXPECT_FALSE(fs::exists(dir / "root/etc/plugins")) << c.archive;
  }
  EXPECT_EQ(read(dir / "evil"), "owned\n");
  EXPECT_FALSE(fs::exists(dir / "scratch"));
  EXPECT_FALSE(fs::exists(dir / "scratch.err"));
}

}  // namespace
}  // namespace plugin
