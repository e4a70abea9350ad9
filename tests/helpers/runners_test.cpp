// The quoting of outside values, the split of a command line and the tail of an output.

#include "helpers/runners.h"

#include <gtest/gtest.h>

namespace plugin {
namespace {

TEST(ShellQuote, LeavesPlainPathsAndQuotesEverythingElseAsOneWord) {
  struct Case {
    const char* value;
    const char* quoted;
  } cases[] = {
      {"/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz",
       "/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz"},
      {"a-b_c%d+e=f:g,h.i/j", "a-b_c%d+e=f:g,h.i/j"},
      {"", "''"},
      {"/media/usb/my file", "'/media/usb/my file'"},
      {"/etc/a';reboot;'b", "'/etc/a'\\'';reboot;'\\''b'"},
      {"/etc/$(reboot)", "'/etc/$(reboot)'"},
      {"/etc/`reboot`", "'/etc/`reboot`'"},
      {"/etc/x*", "'/etc/x*'"},
      {"a\nb", "'a\nb'"},
      {"-rf", "-rf"},
  };
  for (const Case& c : cases) EXPECT_EQ(shellQuote(c.value), c.quoted) << c.value;
}

TEST(SplitCommands, SplitsOnlyAtSemicolonsOutsideQuotesAndEscapes) {
  using Pieces = std::vector<std::string>;
  struct Case {
    const char* orden;
    Pieces pieces;
  } cases[] = {
      {"echo a;echo b; echo c", {"echo a", "echo b", " echo c"}},
      {";echo a;", {"", "echo a", ""}},
      {"a;;b", {"a", "", "b"}},
      {"echo 'a;b'", {"echo 'a;b'"}},
      {"echo \"a;b\";x", {"echo \"a;b\"", "x"}},
      {"echo a\\;b", {"echo a\\;b"}},
      // A double quote inside single quotes, and the reverse, do not open a quote.
      {"echo '\"';x", {"echo '\"'", "x"}},
      {"echo \"'\";x", {"echo \"'\"", "x"}},
      {"echo \"a\\\";b\";x", {"echo \"a\\\";b\"", "x"}},
      // A quoted hostile path stays inside its command.
      {"tar -cvzf a '/etc/a'\\'';reboot;'\\''b'", {"tar -cvzf a '/etc/a'\\'';reboot;'\\''b'"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitCommands(c.orden), c.pieces) << c.orden;
}

TEST(SplitCommands, KeepsEveryQuotedValueWhole) {
  const std::string hostile[] = {"/etc/a';reboot;'b", "a;b", "x\";y", "p\\;q", "'", "\\"};
  for (const std::string& value : hostile) {
    std::string orden = "ls " + shellQuote(value) + ";ls " + shellQuote(value);
    auto pieces = splitCommands(orden);
    ASSERT_EQ(pieces.size(), 2u) << orden;
    EXPECT_EQ(pieces[0], "ls " + shellQuote(value));
    EXPECT_EQ(pieces[1], "ls " + shellQuote(value));
  }
}

TEST(Ulineas, GivesTheLastFourPiecesOrABlank) {
  struct Case {
    const char* texto;
    const char* result;
  } cases[] = {
      {"1\n2\n3\n4\n", "2\n3\n4\n"},
      {"1\n2\n3\n4", "1\n2\n3\n4"},
      {"0\n1\n2\n3\n4", "1\n2\n3\n4"},
      {"1\n2\n3", " "},
      {"", " "},
      {"\n\n\n", "\n\n\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ulineas(c.texto), c.result) << c.texto;
}

}  // namespace
}  // namespace plugin
