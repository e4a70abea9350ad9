// The plugin's catalogues, help files and model table: every user text of the plugin has its
// Spanish translation, `_` takes the plugin's catalogue before the front end's, and the
// windows-1252 files convert cleanly.
#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "helpers/files.h"
#include "helpers/sysinfo.h"
#include "state/translation.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  return plugin::readFile(path.string()).valueOr("");
}

// A C or PO string literal's content with its escapes resolved.
std::string unescape(const std::string& literal) {
  std::string text;
  for (size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] != '\\' || i + 1 == literal.size()) {
      text += literal[i];
      continue;
    }
    char next = literal[++i];
    text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
  }
  return text;
}

// msgid -> msgstr of a PO file (the header entry left out).
std::map<std::string, std::string> readPo(const fs::path& path) {
  std::map<std::string, std::string> entries;
  std::istringstream lines(readAll(path));
  std::string line, id, str, *current = nullptr;
  auto flush = [&] {
    if (!id.empty()) entries[id] = str;
    id.clear();
    str.clear();
    current = nullptr;
  };
  const std::regex quoted(R"re(^(msgid|msgstr)?\s*"(.*)"\s*$)re");
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, quoted)) continue;
    if (m[1] == "msgid") {
      flush();
      current = &id;
    } else if (m[1] == "msgstr") {
      current = &str;
    }
    if (current) *current += unescape(m[2]);
  }
  flush();
  return entries;
}

const fs::path kSource = E2_SOURCE_DIR;
const fs::path kData = kSource / "data";

TEST(Catalogues, EnglishAndSpanishHoldTheSameTextsAndSpanishTranslatesEach) {
  auto en = readPo(kData / "locale/en.po");
  auto es = readPo(kData / "locale/es.po");
  ASSERT_FALSE(en.empty());
  for (const auto& [id, str] : en) {
    EXPECT_EQ(str, id) << "English text changed: " << id;
    ASSERT_TRUE(es.count(id)) << "no Spanish entry for: " << id;
    EXPECT_FALSE(es[id].empty()) << "untranslated: " << id;
  }
  EXPECT_EQ(en.size(), es.size());
}

TEST(Catalogues, EveryTextThePluginTranslatesIsInThem) {
  auto es = readPo(kData / "locale/es.po");
  // _("...") with one literal, as the plugin's code writes its user texts.
  const std::regex call(R"re(\b_\("((?:[^"\\]|\\.)*)"\))re");
  int found = 0;
  for (const char* folder : {"plugin", "helpers", "backup", "wizard", "restore"}) {
    if (!fs::exists(kSource / folder)) continue;
    for (const auto& file : fs::recursive_directory_iterator(kSource / folder)) {
      auto ext = file.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::string code = readAll(file.path());
      for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
        std::string text = unescape((*it)[1]);
        // A lone blank (the device chooser's empty key) is no text to translate.
        if (text.find_first_not_of(" ") == std::string::npos) continue;
        ++found;
        EXPECT_TRUE(es.count(text)) << file.path().lexically_relative(kSource).string()
                                    << ": not in the catalogues: \"" << (*it)[1] << "\"";
      }
    }
  }
  EXPECT_GT(found, 0) << "no translated text found in the sources";
}

TEST(Catalogues, HoldTheWeekdayAndMonthNamesInFullAndShortForm) {
  auto es = readPo(kData / "locale/es.po");
  // The names that the C locale's strftime gives, as the date texts use them: in full, and their
  // first three letters with a point.
  std::tm day{};
  day.tm_year = 126;
  for (int i = 0; i < 12; ++i) {
    day.tm_mon = i;
    day.tm_mday = 1 + i;
    day.tm_wday = i % 7;
    char weekday[32], month[32];
    std::strftime(weekday, sizeof weekday, "%A", &day);
    std::strftime(month, sizeof month, "%B", &day);
    for (std::string name : {std::string(weekday), std::string(month)}) {
      EXPECT_TRUE(es.count(name)) << name;
      EXPECT_TRUE(es.count(name.substr(0, 3) + ".")) << name.substr(0, 3) << ".";
    }
  }
}

// `_` with the plugin's compiled Spanish catalogue and a stand-in for the front end's.
class Translation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    setenv("LANGUAGE", "es", 1);
    bindtextdomain("graviks", E2_TEST_LOCALE);
    bindtextdomain("enigma2", E2_TEST_LOCALE);
    bind_textdomain_codeset("graviks", "UTF-8");
    bind_textdomain_codeset("enigma2", "UTF-8");
    textdomain("enigma2");
  }
  void TearDown() override {
    unsetenv("LANGUAGE");
    std::setlocale(LC_ALL, "C");
  }
};

TEST_F(Translation, PluginCatalogueFirstThenTheFrontEnds) {
  const std::pair<const char*, const char*> kCases[] = {
      // only the plugin's catalogue knows it
      {"Tolvane updates wizard", "Asistente de actualizaciones Tolvane"},
      {"Mon.", "Lun."},
      // both know it: the plugin's wins
      {"Cancel", "Cancelar"},
      // the plugin's translates it to itself: the front end's answer counts
      {"No", "No (front end)"},
      // only the front end's
      {"Tuner configuration", "Configuración de sintonizadores"},
      // neither
      {"Not a text of anybody", "Not a text of anybody"},
      // a lookup of "" would give the catalogue's header
      {"", ""},
  };
  for (const auto& [text, expected] : kCases) EXPECT_EQ(plugin::_(text), expected) << text;
}

TEST_F(Translation, TextsWithLineBreaksAndPatternsAreFound) {
  EXPECT_EQ(plugin::_("\n\nDo you want to Install Tolvane Extra Plugins?"),
            "\n\n¿Quiere instalar los plugins extra de Tolvane?");
  EXPECT_EQ(plugin::_("Installing %s"), "Instalando %s");
}

// The windows-1252 files: no byte the code page leaves undefined, so they convert whole.
bool validUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char c = text[i];
    int follow = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (follow < 0 || i + follow >= text.size()) return false;
    for (int k = 1; k <= follow; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
    }
    i += follow + 1;
  }
  return true;
}

TEST(DataFiles, HelpFilesAndModelTableAreWindows1252ThatConvertsToUtf8) {
  const std::pair<const char*, const char*> kFiles[] = {
      {"info_en.info", "[#prt#]"},
      {"info_es.info", "Tolvane España"},
      {"configbox.conf", "Tolvane receivers — USB update folders"},
  };
  for (const auto& [name, shown] : kFiles) {
    SCOPED_TRACE(name);
    std::string raw = readAll(kData / name);
    ASSERT_FALSE(raw.empty());
    for (unsigned char undefined : {0x81, 0x8d, 0x8f, 0x90, 0x9d}) {
      EXPECT_EQ(raw.find(static_cast<char>(undefined)), std::string::npos);
    }
    std::string converted = plugin::fromWindows1252(raw);
    EXPECT_TRUE(validUtf8(converted));
    EXPECT_NE(converted.find(shown), std::string::npos);
  }
  EXPECT_NE(readAll(kData / "info_es.info").find("[#prt#]"), std::string::npos);
}

TEST(DataFiles, ModelTableHasTheDemoModelsWithTranslatableInstructions) {
  auto es = readPo(kData / "locale/es.po");
  std::string table = plugin::fromWindows1252(readAll(kData / "configbox.conf"));
  struct Model {
    const char* number;
    const char* folder;
    std::vector<std::string> texts;  // the catalogue keys of its instructions line
  };
  const Model kModels[] = {
      {"4001",
       "tolbox/tb4k",
       {"Switch the receiver off, hold", "on the front panel and switch it on"}},
      {"2002", "tolbox/tbhd", {"Installation start automatically"}},
      {"3003", "xxx/xxx", {"Flash this model with the manufacturer's tool"}},
  };
  for (const auto& model : kModels) {
    SCOPED_TRACE(model.number);
    auto head = table.find(std::string("###") + model.number + "\n");
    ASSERT_NE(head, std::string::npos);
    std::string section = table.substr(head + 3, table.find('#', head + 3) - head - 3);
    EXPECT_NE(section.find(std::string("\n") + model.folder + "\n"), std::string::npos);
    for (const auto& text : model.texts) {
      EXPECT_NE(section.find(text), std::string::npos) << text;
      EXPECT_TRUE(es.count(text)) << "not in the catalogues: " << text;
    }
  }
}

}  // namespace
