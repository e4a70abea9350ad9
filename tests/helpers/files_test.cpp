// Files the plugin writes, and the size and date texts of files, on a folder of the test's own.

#include "helpers/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>

#include "helpers/texts.h"
#include "tests/support/TempFolder.h"

namespace plugin {
namespace {

namespace fs = std::filesystem;

// Each test gets a temporary folder and calls the file helpers on real files in it, then reads
// back contents, mode and directory entries. Failures are provoked with missing folders or a
// directory in the way, and are expected as error results or as fixed texts. The fixture's folder
// is created before the path text that the tests build their names from.
class FilesTest : public ::testing::Test {
 protected:
  // An empty folder path would turn dir_ into "/", and the tests would write in the root; a fatal
  // failure here keeps the test body from running.
  void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }
  // Lists one level only, files and folders alike. Sorting is needed because directory_iterator
  // promises no order.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Must stay above dir_, whose initialiser reads it: members are initialised in the order of
  // their declaration.
  TempFolder folder_;
  std::string dir_ = folder_.path().string() + "/";
};

TEST_F(FilesTest, ReplaceKeepsTheModeAndLeavesNoTemporaryFile) {
  std::string path = dir_ + "plugins";
  std::ofstream(path) << "old\n";
  ::chmod(path.c_str(), 0600);
  ASSERT_TRUE(replaceFile(path, "enigma2-plugin-extensions-foo\n").ok());
  EXPECT_EQ(readFile(path).value(), "enigma2-plugin-extensions-foo\n");
  struct stat info {};
  ::stat(path.c_str(), &info);
  // The mask drops the file type bits and keeps the permissions, with setuid, setgid and sticky.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(leftovers(), std::vector<std::string>{"plugins"});
}

TEST_F(FilesTest, AFailedReplaceLeavesTheOldContentsWhole) {
  // A folder in the way makes the rename fail after the temporary file was written.
  std::string path = dir_ + "busy";
  // The target is a folder with something in it, so a plain file cannot be renamed over it.
  fs::create_directories(path + "/inside");
  auto result = replaceFile(path, "new");
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().message.find(path), std::string::npos) << result.error().message;
  EXPECT_TRUE(fs::is_directory(path + "/inside"));
  EXPECT_EQ(leftovers(), std::vector<std::string>{"busy"});

  auto missing = replaceFile(dir_ + "no/such/folder/file", "x");
  EXPECT_FALSE(missing.ok());
}

TEST_F(FilesTest, AppendAddsTheBytesAsTheyAre) {
  std::string path = dir_ + "log";
  // The text ends in a backslash and the letter n, not a line feed, so a helper that expanded
  // escapes or used a shell would change it.
  ASSERT_TRUE(appendToFile(path, "\n-> a'b\"$(c)\\n").ok());
  ASSERT_TRUE(appendToFile(path, "second\n").ok());
  EXPECT_EQ(readFile(path).value(), "\n-> a'b\"$(c)\\nsecond\n");
  EXPECT_FALSE(appendToFile(dir_ + "no/such/log", "x").ok());
  EXPECT_FALSE(readFile(dir_ + "missing").ok());
}

TEST_F(FilesTest, SyncTakesFilesAndFoldersAndNamesWhatIsMissing) {
  std::ofstream(dir_ + "archive") << "bytes";
  EXPECT_TRUE(syncPath(dir_ + "archive").ok());
  EXPECT_TRUE(syncPath(dir_).ok());
  auto missing = syncPath(dir_ + "gone");
  ASSERT_FALSE(missing.ok());
  // rfind with position 0 tests the prefix only, leaving the rest of the message free.
  EXPECT_EQ(missing.error().message.rfind("cannot open " + dir_ + "gone", 0), 0u)
      << missing.error().message;
}

TEST_F(FilesTest, SizeAndDateTextsOfFiles) {
  std::string empty = dir_ + "empty";
  std::ofstream(empty).close();
  EXPECT_EQ(gettam(empty), "0 bytes");
  EXPECT_EQ(gettam(dir_ + "missing"), "NA");
  EXPECT_EQ(getfecha(dir_ + "missing"), "");

  // An archive above 4 GiB (sparse: it takes no room).
  std::string big = dir_ + "tolvanebackup_tolbox4k.tar.gz";
  std::ofstream(big).close();
  // 5000000000 / 1024^3 is about 4.657, shown as 4.66. The size is also above 2^32, so a 32-bit
  // size would wrap to about 705 million.
  fs::resize_file(big, 5000000000ULL);
  EXPECT_EQ(gettam(big), "4.66 Gb");

  struct stat info {};
  ::stat(big.c_str(), &info);
  std::tm local{};
  time_t when = info.st_mtime;
  localtime_r(&when, &local);
  // The expected text is built from the file's own modification time in local time, so the test
  // depends on neither the clock nor the time zone.
  EXPECT_EQ(getfecha(big), formateafecha(local));
  EXPECT_EQ(getfecha(big, true), formateafecha(local, true));
  EXPECT_NE(getfecha(big), getfecha(big, true));
}

}  // namespace
}  // namespace plugin
