// The model table's reader and the code page of the plugin's data files.

#include "helpers/sysinfo.h"

#include <gtest/gtest.h>

namespace plugin {
namespace {

using Pair = std::pair<std::string, std::string>;

TEST(InfoboxnumDe, ReadsFolderAndInstructionsOfTheModelsSection) {
  const std::string table =
      "###4001\n"
      "tolbox/tb4k\n"
      "Copy the image to the stick\n"
      "###2002\n"
      "old/folder\n"
      "tolbox/tbhd\n"
      "ab\n"
      "Press\tpower for ten seconds\n"
      "later/folder\n"
      "###  3003\n"
      "xxx/none\n"
      "Only backups on this model\n"
      "###   12\n"
      "twelve/x\n"
      "Hold [OK] while booting\n"
      "###    13\n"
      "thirteen/x\n"
      "###14\n"
      "ab\n"
      "cd\n"
      "###15\n"
      "fifteen/x\n"
      "Boot from [USB]\n"
      "###16\n"
      "sixteen/x\n"
      "it has xxx inside\n"
      "###17\n"
      "\n\n";
  struct Case {
    const char* numero;
    Pair pair;
  } cases[] = {
      {"4001", {"tolbox/tb4k", "Copy the image to the stick"}},
      // The last folder line before the instructions counts; tabs are dropped; short lines skipped.
      {"2002", {"tolbox/tbhd", "Presspower for ten seconds"}},
      {"3003", {"", "Only backups on this model"}},
      {"12", {"twelve/x", "Hold [OK] while booting"}},
      // Four blanks after the head are too many.
      {"13", {"", ""}},
      {"14", {"", ""}},
      {"15", {"fifteen/x", "Boot from [USB] "}},
      {"16", {"sixteen/x", ""}},
      {"17", {"", ""}},
      {"9999", {"", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(infoboxnumDe(table, c.numero), c.pair) << c.numero;
  EXPECT_EQ(infoboxnumDe("", "4001"), Pair("", ""));
}

TEST(InfoboxnumDe, FindsTheFirstHeadThatBeginsWithTheNumber) {
  const std::string table = "###12\ntwelve/x\nTwelve's text\n###1\none/x\nOne's text\n";
  // "###1" first occurs as the start of "###12"; its "2" is a short line.
  EXPECT_EQ(infoboxnumDe(table, "1"), Pair("twelve/x", "Twelve's text"));
  EXPECT_EQ(infoboxnumDe(table, ""), Pair("twelve/x", "Twelve's text"));
  // With no number the first head's number line is an instructions line when it is long enough.
  EXPECT_EQ(infoboxnumDe("###4001\nfolder/x\nText\n", ""), Pair("", "4001"));
}

TEST(InfoboxnumDe, CarriageReturnsReadLikeLineFeeds) {
  const std::string unix = "###4001\ntolbox/tb4k\nCopy the image\n###2002\nx/y\nOther\n";
  std::string dos;
  for (char c : unix) {
    if (c == '\n') dos += '\r';
    dos += c;
  }
  EXPECT_EQ(infoboxnumDe(dos, "4001"), infoboxnumDe(unix, "4001"));
  EXPECT_EQ(infoboxnumDe(dos, "4001"), Pair("tolbox/tb4k", "Copy the image"));
}

TEST(FromWindows1252, ConvertsTheCodePageOrKeepsTheTextWhenABytesIsUndefined) {
  EXPECT_EQ(fromWindows1252("plain"), "plain");
  EXPECT_EQ(fromWindows1252("Espa\xF1"
                            "a"),
            "Espa\xC3\xB1"
            "a");
  EXPECT_EQ(fromWindows1252("\x80 \x93x\x94 \x9F"),
            "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D \xC5\xB8");
  for (const char* undefined : {"a\x81", "a\x8D", "a\x8F", "a\x90", "a\x9D"}) {
    EXPECT_EQ(fromWindows1252(undefined), undefined);
  }
}

}  // namespace
}  // namespace plugin
