#include "frontend/Log.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

TEST(FrontendLog, LinesReachTheLogFileAtOnceAndAppend) {
  TempFolder folder;
  folder.write("enigma2.log", "from an earlier start\n");
  setFrontendLogFile(folder.file("enigma2.log"));
  frontendLog("plugin Extensions/x failed to load: reason");
  // Read while the file is still open: every line is flushed as it is logged.
  EXPECT_EQ(folder.read("enigma2.log"),
            "from an earlier start\nplugin Extensions/x failed to load: reason\n");
  setFrontendLogFile("");
  frontendLog("only in memory");
  EXPECT_EQ(folder.read("enigma2.log"),
            "from an earlier start\nplugin Extensions/x failed to load: reason\n");
  EXPECT_EQ(frontendLogLines().back(), "only in memory");
}

}  // namespace
