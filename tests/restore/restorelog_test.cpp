// The restore log's entries keep their bytes, in a folder of the test's own.

#include "restore/restorelog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace plugin {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(RestoreLog, EntriesKeepQuotesBackslashesAndLineBreaksAndTheCopyFollows) {
  TempFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  const std::string folder = scratch.path().string() + "/";
  const std::string log = folder + kRestoreLog;

  logLine(log, "\n\n******************* x ****************");
  logLine(log, "->Restored[/media/usb/it's a \\n \\\\ $(x) `y`/tolvanebackup.tar.gz]");
  logDirect(log, "\n-> INFO[USB:[/media/usb/]\nPATH:[tolbox/tb4k]]");
  logDate(log);
  EXPECT_EQ(read(log).substr(0, 153),
            "\n\n******************* x ****************\n"
            "->Restored[/media/usb/it's a \\n \\\\ $(x) `y`/tolvanebackup.tar.gz]\n"
            "\n-> INFO[USB:[/media/usb/]\nPATH:[tolbox/tb4k]]");
  // The date line follows the open last entry and ends the log with a line end.
  const std::string all = read(log);
  EXPECT_GT(all.size(), 160u);
  EXPECT_EQ(all.back(), '\n');
  EXPECT_EQ(all.find('\n', 153), all.size() - 1);

  copyLog(folder);
  EXPECT_EQ(read(folder + kRestoreLogCopy), all);
  logLine(log, "->USER CANCELED");
  copyLog(folder);
  EXPECT_EQ(read(folder + kRestoreLogCopy), all + "->USER CANCELED\n");

  // A missing backup folder loses the entries and nothing is made.
  logLine(folder + "gone/" + kRestoreLog, "x");
  logDate(folder + "gone/" + kRestoreLog);
  EXPECT_FALSE(fs::exists(folder + "gone"));
}

}  // namespace
}  // namespace plugin
