// The shell runners on real commands: capture, cut, error answer, command log, hostile values.

#include "helpers/runners.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

#include "state/state.h"
#include "tests/support/Files.h"

namespace plugin {
namespace {

namespace fs = std::filesystem;

// Commands run through a real shell, and the tests compare the returned text, the capture and log
// files under /tmp, and the exit status. cargaosinfo returns captured output, shortened or
// replaced by an error word; cargaosinfo2 answers only whether the command succeeded and can log
// it; readShellLine and runShellLine report the status in different ways. Several tests share
// fixed names in /tmp, so leftovers there can affect a later check.
const std::string kNotice =
    "\n*** Log file to long. Truncated. See file /tmp/gravik.log for complete view ***";

TEST(CargaosinfoBox, RunsEachCommandIntoOneCaptureAndRemovesTheDefaultOne) {
  EXPECT_EQ(cargaosinfo("echo one;echo two; echo three"), "one\ntwo\nthree\n");
  EXPECT_FALSE(fs::exists("/tmp/tempcopy"));
  // A quoted ";" stays inside its command.
  EXPECT_EQ(cargaosinfo("echo 'a;b';echo \"c;d\""), "a;b\nc;d\n");
  // A leading ";" runs the redirection alone, which empties the capture.
  EXPECT_EQ(cargaosinfo(";echo after"), "after\n");
}

TEST(CargaosinfoBox, ANamedCaptureIsRewrittenAndKept) {
  // Older contents are put there first, so that appending instead of rewriting would show in the
  // result.
  std::ofstream("/tmp/gravik.log") << "older run\n";
  EXPECT_EQ(cargaosinfo("echo first;echo second", false, std::string("gravik.log")),
            "first\nsecond\n");
  EXPECT_EQ(slurp("/tmp/gravik.log"), "first\nsecond\n");
}

// Output shorter than two bytes counts as empty: "printf x" gives the error word, "printf xy"
// passes. The path with my_error.txt is taken as a failure too, while "Error here" comes back as
// it is. With the second argument true, the error word becomes an empty text.
TEST(CargaosinfoBox, EmptyOrFailedOutputGivesTheErrorWord) {
  struct Case {
    const char* orden;
    const char* answer;
    const char* nuloAnswer;
  } cases[] = {
      {"true", "Error", ""},
      {"echo", "Error", ""},
      {"printf x", "Error", ""},
      {"printf xy", "xy", "xy"},
      {"echo etc/my_error.txt", "Error", ""},
      {"echo Error here", "Error here\n", "Error here\n"},
      {"echo ok", "ok\n", "ok\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cargaosinfo(c.orden), c.answer) << c.orden;
    EXPECT_EQ(cargaosinfo(c.orden, true), c.nuloAnswer) << c.orden;
  }
}

TEST(CargaosinfoBox, CutsLongOutputAfter9000BytesWithItsLastLines) {
  // Exactly 9000 bytes are still returned whole; one more byte brings the cut and the notice.
  EXPECT_EQ(cargaosinfo("head -c 9000 /dev/zero | tr '\\0' a"), std::string(9000, 'a'));
  EXPECT_EQ(cargaosinfo("head -c 9001 /dev/zero | tr '\\0' a"),
            std::string(9000, 'a') + "...\n...\n" + " " + kNotice);

  std::string numbers;
  for (int i = 1; i <= 3000; ++i) numbers += std::to_string(i) + "\n";
  // The cut counts bytes, not lines: 1 to 999 take 3888 bytes and 1000 to 2021 another 5110, so
  // the kept part ends with "20", the first half of 2022. The last three lines follow the dots.
  EXPECT_EQ(cargaosinfo("seq 1 3000", false, std::string("gravik.log")),
            numbers.substr(0, 9000) + "...\n...\n" + "2998\n2999\n3000\n" + kNotice);
  // The full output stays in the named capture.
  EXPECT_EQ(slurp("/tmp/gravik.log"), numbers);
}

// A line in the same folder as the line before it shows " .../" in place of that folder, so
// etc/enigma2/a becomes " .../a". A new folder such as usr/ is written out again.
TEST(CargaosinfoBox, ShortFormShortensRepeatedFolders) {
  EXPECT_EQ(cargaosinfo("printf 'etc/enigma2/\\netc/enigma2/a\\netc/enigma2/b\\nusr/x\\n'", false,
                        std::nullopt, true),
            "etc/enigma2/\n .../a\n .../b\nusr/x\n");
  // Folders shorter than four bytes stay whole.
  EXPECT_EQ(cargaosinfo("printf 'a/x\\na/y\\n'", false, std::nullopt, true), "a/x\na/y\n");
  EXPECT_EQ(cargaosinfo("printf 'etc/enigma2/a\\netc/enigma2/b\\n'"),
            "etc/enigma2/a\netc/enigma2/b\n");
}

TEST(Cargaosinfo2Box, AnswersOkOnlyForStatusZeroAndLogsTheCommand) {
  // The log grows with each command, and the check below expects the first entry at its very
  // start.
  fs::remove("/tmp/cmdlog");
  EXPECT_EQ(cargaosinfo2("true", std::string("cmdlog")), std::optional<std::string>("OK"));
  EXPECT_EQ(cargaosinfo2("exit 3", std::string("cmdlog")), std::nullopt);
  EXPECT_EQ(cargaosinfo2("no-such-program-here"), std::nullopt);
  std::string log = slurp("/tmp/cmdlog");
  // Success is logged as 0 under the command, a failure as an error line; only the beginning is
  // compared, and the status is looked for separately.
  EXPECT_EQ(log.rfind("\n** true **\n0\n\n** exit 3 **\nerror 101 ", 0), 0u) << log;
  EXPECT_NE(log.find("status 3"), std::string::npos) << log;
  EXPECT_EQ(log.back(), '\n');
}

TEST(RunnersBox, HostileValuesArriveWholeAndRunNothing) {
  const std::string marker = "/tmp/injected";
  const std::string hostile[] = {
      "/etc/a';touch /tmp/injected;'b",   "/etc/$(touch /tmp/injected)",
      "/etc/`touch /tmp/injected`",       "/etc/a\ntouch /tmp/injected",
      "/etc/a\";touch /tmp/injected;\"b", "-n;touch /tmp/injected",
      "/etc/a\\';touch /tmp/injected;b",  "/etc/a b|touch /tmp/injected&",
  };
  for (const std::string& value : hostile) {
    // The fixed format comes first, so a value starting with "-n" is printed as data and not read
    // as an option.
    std::string orden = "printf '%s\\n' " + shellQuote(value);
    // Running the command twice, joined by ";", shows that a semicolon or line feed inside the
    // quoted value does not split it.
    EXPECT_EQ(cargaosinfo(orden + ";" + orden), value + "\n" + value + "\n") << value;
    EXPECT_EQ(cargaosinfo2(orden + " >/dev/null"), std::optional<std::string>("OK")) << value;
    auto read = readShellLine(orden);
    ASSERT_TRUE(read.ok()) << value;
    EXPECT_EQ(read.value(), value + "\n");
    // Each value carries a touch of this file, so its absence shows that no part of the value ran
    // as a command.
    EXPECT_FALSE(fs::exists(marker)) << value;
  }
}

TEST(RunnersBox, ACaptureNameThatIsNoPlainFileNameRunsNothing) {
  for (const char* name : {"../tmp/x", "a b", "x;touch /tmp/injected", "-x", ""}) {
    // The command itself would create the file, so the next check proves that the name is refused
    // before anything runs.
    EXPECT_EQ(cargaosinfo("touch /tmp/injected", false, std::string(name)), "Error") << name;
    EXPECT_FALSE(fs::exists("/tmp/injected")) << name;
  }
}

// readShellLine turns a non-zero status into an error with the exit code, even though some output
// was printed. runShellLine treats the status as its result, so 7 is a successful answer there.
TEST(RunnersBox, ReadShellLineFailsOnANonZeroStatus) {
  auto failed = readShellLine("echo partial; exit 4");
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().exitCode, 4);
  auto status = runShellLine("exit 7");
  ASSERT_TRUE(status.ok());
  EXPECT_EQ(status.value(), 7);
}

}  // namespace
}  // namespace plugin
