// The restored settings file adapted to the new image, byte for byte.

#include "restore/settings.h"
#include "helpers/strings.h"

#include <gtest/gtest.h>

#include <set>

namespace plugin {
namespace {

// A settings file as the previous image's front end left it.
const std::string kRestored =
    "config.audio.volume=42\n"
    "config.misc.firstrun=false\n"
    "config.misc.graviks_skin_default=false\n"
    "config.osd.language=de_DE\n"
    "config.skin.display_skin=lcd_tolvane/skin_display.xml\n"
    "config.skin.primary_skin=Tolvane-HD/skin.xml\n"
    "config.usage.setup_level=expert\n";

// What the new image has installed: a set of files and the texts of the readable ones.
struct Receiver {
  std::set<std::string> files;
  std::map<std::string, std::string> texts;
  // The callbacks hold a pointer to this receiver, so it must outlive the facts, and a later
  // change to files or texts shows in facts already handed out.
  SettingsFacts facts(const std::string& language = "es_ES") const {
    return SettingsFacts{[this](const std::string& path) { return files.count(path) > 0; },
                         [this](const std::string& path) -> std::optional<std::string> {
                           auto it = texts.find(path);
                           if (it == texts.end()) return std::nullopt;
                           return it->second;
                         },
                         language};
  }
};

const Receiver kSkinsInstalled{
    {"/usr/share/enigma2/Tolvane-HD/skin.xml", "/usr/share/enigma2/Tolvane-HD/skin.info",
     "/usr/share/enigma2/display/lcd_tolvane/skin_display.xml"},
    {{"/usr/share/enigma2/Tolvane-HD/skin.info", "name=Tolvane HD\nby TOLVANE team\n"}}};

TEST(ReplaceAll, ReplacesEveryOccurrenceOnceLeftToRight) {
  // The match at 0 uses up two letters and the single one left is no match, so the result is "ba".
  EXPECT_EQ(replaceText("aaa", "aa", "b"), "ba");
  EXPECT_EQ(replaceText("x=false\nx=false", "x=false", "x=true"), "x=true\nx=true");
  // An empty search text would match at every position; the text comes back unchanged.
  EXPECT_EQ(replaceText("abc", "", "z"), "abc");
  // The replacement holds the search text, so the search must go on behind what it inserted or it
  // would never end.
  EXPECT_EQ(replaceText("ab", "b", "bb"), "abb");
  // A shorter replacement leaves nothing of the old text behind it.
  EXPECT_EQ(replaceText("config.misc.firstrun=false", "=false", "=true"),
            "config.misc.firstrun=true");
}

// The restored text says graviks_skin_default=false and both skins are installed, so both skin
// lines stay. The language comes from the facts, de_DE giving way to es_ES, and the plugin's key
// is commented even though the skins are kept.
TEST(AdjustSettings, KeepsInstalledChosenSkinsAndCommentsThePluginKey) {
  EXPECT_EQ(adjustSettingsText(kRestored, kSkinsInstalled.facts()),
            "config.audio.volume=42\n"
            "config.misc.firstrun=false\n"
            "# config.misc.graviks_skin_default=false\n"
            "config.osd.language=es_ES\n"
            "config.skin.display_skin=lcd_tolvane/skin_display.xml\n"
            "config.skin.primary_skin=Tolvane-HD/skin.xml\n"
            "config.usage.setup_level=expert\n");
}

TEST(AdjustSettings, CommentsEachSkinThatIsNotToBeKept) {
  // Expected text when both skins go: the display line gets one mark, the primary line two, and
  // both keys take the old_ name. The %s takes the value under test, which must survive unchanged
  // in the commented line.
  const std::string commentedBoth =
      "config.audio.volume=42\n"
      "config.misc.firstrun=false\n"
      "# config.misc.graviks_skin_default=%s\n"
      "config.osd.language=es_ES\n"
      "# config.skin.old_display_skin=lcd_tolvane/skin_display.xml\n"
      "# # config.skin.old_primary_skin=Tolvane-HD/skin.xml\n"
      "config.usage.setup_level=expert\n";
  // The search text includes the end of the key, since a bare "=false" would also change
  // config.misc.firstrun.
  const auto withDefault = [&](const std::string& value) {
    return replaceText(kRestored, "graviks_skin_default=false", "graviks_skin_default=" + value);
  };
  const auto expected = [&](const std::string& value) {
    return replaceText(commentedBoth, "%s", value);
  };

  // The user left the new image's default skin (true, a value that is not "false", no key).
  for (const char* value : {"true", "false ", "false\r", "no"})
    EXPECT_EQ(adjustSettingsText(withDefault(value), kSkinsInstalled.facts()), expected(value))
        << value;
  // Letter case does not matter: both spellings count as "false" and keep the skins, while the
  // commented line keeps the spelling it had.
  for (const char* value : {"FALSE", "False"})
    EXPECT_EQ(
        adjustSettingsText(withDefault(value), kSkinsInstalled.facts()),
        replaceText(adjustSettingsText(kRestored, kSkinsInstalled.facts()),
                    "graviks_skin_default=false", std::string("graviks_skin_default=") + value))
        << value;

  // A primary skin without an info file naming the distribution goes; the display skin stays.
  Receiver otherSkin = kSkinsInstalled;
  // The info file still exists and only its text differs, so existence alone does not keep the
  // skin.
  otherSkin.texts["/usr/share/enigma2/Tolvane-HD/skin.info"] = "name=Other\n";
  const std::string primaryOnly =
      "config.audio.volume=42\n"
      "config.misc.firstrun=false\n"
      "# config.misc.graviks_skin_default=false\n"
      "config.osd.language=es_ES\n"
      "config.skin.display_skin=lcd_tolvane/skin_display.xml\n"
      "# # config.skin.old_primary_skin=Tolvane-HD/skin.xml\n"
      "config.usage.setup_level=expert\n";
  EXPECT_EQ(adjustSettingsText(kRestored, otherSkin.facts()), primaryOnly);
  Receiver noInfo = kSkinsInstalled;
  // Only the path goes; its text can still be had through the facts, so this case turns on the
  // existence answer.
  noInfo.files.erase("/usr/share/enigma2/Tolvane-HD/skin.info");
  EXPECT_EQ(adjustSettingsText(kRestored, noInfo.facts()), primaryOnly);

  // A display skin the new image lacks goes; the primary one stays.
  Receiver noDisplay = kSkinsInstalled;
  noDisplay.files.erase("/usr/share/enigma2/display/lcd_tolvane/skin_display.xml");
  // The display line is the one difference from the result with everything installed.
  EXPECT_EQ(adjustSettingsText(kRestored, noDisplay.facts()),
            replaceText(adjustSettingsText(kRestored, kSkinsInstalled.facts()),
                        "config.skin.display_skin", "# config.skin.old_display_skin"));
}

TEST(AdjustSettings, EdgeCasesOfTheFileText) {
  // The language line is replaced up to its line end, a carriage return included, and of several
  // the last uncommented one counts. Where there is none, it is appended without a final line end,
  // after a line break if a text that is not empty lacks one. A skin key is changed where it
  // stands in its line, so the new marks land behind a mark already there: "#" and "# # " give "##
  // # ".
  struct Case {
    const char* name;
    std::string settings;
    std::string adjusted;
  } cases[] = {
      {"empty file", "", "config.osd.language=es_ES"},
      {"no language line, no final line end", "config.audio.volume=42",
       "config.audio.volume=42\nconfig.osd.language=es_ES"},
      {"no language line", "config.audio.volume=42\n",
       "config.audio.volume=42\nconfig.osd.language=es_ES"},
      {"only a commented language line", "#config.osd.language=de_DE\n",
       "#config.osd.language=de_DE\nconfig.osd.language=es_ES"},
      {"a language line longer than its replacement", "config.osd.language=de_DE_long\r\nx=1\n",
       "config.osd.language=es_ES\nx=1\n"},
      {"the last of two language lines wins",
       "config.osd.language=de_DE\nconfig.osd.language=fr_FR\n",
       "config.osd.language=de_DE\nconfig.osd.language=es_ES\n"},
      {"a commented primary skin gets three marks",
       "#config.skin.primary_skin=X/skin.xml\nconfig.osd.language=de_DE\n",
       "## # config.skin.old_primary_skin=X/skin.xml\nconfig.osd.language=es_ES\n"},
      {"an earlier restore's old skin line gets one more mark",
       "# config.skin.old_primary_skin=V\nconfig.osd.language=de_DE",
       "# # config.skin.old_primary_skin=V\nconfig.osd.language=es_ES"},
      {"a key line without '=' is passed over", "config.osd.language\nconfig.audio.volume=1\n",
       "config.osd.language=es_ES\nconfig.audio.volume=1\n"},
  };
  // No file exists here, so a primary skin line in the table cannot be kept.
  const Receiver nothing;
  for (const Case& c : cases)
    EXPECT_EQ(adjustSettingsText(c.settings, nothing.facts()), c.adjusted) << c.name;
}

}  // namespace
}  // namespace plugin
