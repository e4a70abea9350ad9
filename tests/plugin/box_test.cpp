// The start-up and the entry points on a receiver: a full-HD box with one hard disk
// (profiles/onedisk.profile). Each test runs in a fresh box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "frontend/Directories.h"
#include "frontend/Language.h"
#include "frontend/Log.h"
#include "frontend/MainLoop.h"
#include "frontend/ScrollLabel.h"
#include "frontend/Session.h"
#include "frontend/Skin.h"
#include "frontend/config.h"
#include "helpers/sysinfo.h"
#include "plugin/plugin.h"
#include "restore/FirstUpdate.h"
#include "state/state.h"
#include "state/translation.h"
#include "wizard/getDevices.h"
#include "wizard/graviks.h"
#include "wizard/graviksAyuda.h"

namespace {

namespace fs = std::filesystem;

const std::string kPluginFolder = "/usr/lib/enigma2/python/Plugins/Extensions/graviks/";

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

SkinScreen parsed(const std::string& skin) {
  auto screen = parseSkin(skin);
  EXPECT_TRUE(screen.ok()) << (screen.ok() ? "" : screen.error().message);
  return screen.ok() ? screen.value() : SkinScreen{};
}

class OnReceiver : public ::testing::Test {
 protected:
  void SetUp() override {
    // These tests write the receiver's own paths: never anywhere but in a box.
    ASSERT_TRUE(fs::exists("/usr/bin/Tolvane.info")) << "not inside a receiver box";
    MainLoop::instance().setClock(ClockMode::Manual);
  }
  void setLanguage(const std::string& code) {
    config.osd.find<ConfigText>("language")->setValue(code);
    setupTranslation();
  }
};

TEST_F(OnReceiver, StartUpSetsTheStateAndTheFullHdLayoutsInEnglish) {
  setLanguage("en_GB");
  ASSERT_TRUE(plugin::startModule().ok());
  EXPECT_EQ(plugin::lang, "en_GB");
  EXPECT_STREQ(std::getenv("LANGUAGE"), "en");
  EXPECT_EQ(plugin::glenguaje, "en");
  EXPECT_EQ(plugin::backupfile, "tolvanebackup_tolbox4k.tar.gz");
  EXPECT_EQ(plugin::mediapath, "/media/hdd/");
  EXPECT_EQ(plugin::backuppath, "/media/hdd/backup/");
  ASSERT_TRUE(plugin::tipoModelo);
  auto* skinDefault = config.misc.find<ConfigYesNo>("graviks_skin_default");
  ASSERT_NE(skinDefault, nullptr);
  EXPECT_TRUE(skinDefault->value());
  ASSERT_NE(config.misc.find<ConfigBoolean>("firstrun"), nullptr);

  SkinScreen wizard = parsed(plugin::graviks::skin);
  EXPECT_EQ(wizard.rect.width, 1920);
  EXPECT_EQ(wizard.title, "Tolvane updates wizard");
  EXPECT_EQ(parsed(plugin::graviksAyuda::skin).title, "Tolvane updates wizard - Help");
  EXPECT_EQ(parsed(plugin::getDevices::skin).rect.width, 840);
  SkinScreen restore = parsed(plugin::FirstUpdate::skin);
  EXPECT_EQ(restore.rect.width, 1920);
  EXPECT_EQ(restore.title, "Tolvane autorestore");
  // The pictures the layouts name are installed where they point.
  for (const auto* skin :
       {&plugin::graviks::skin, &plugin::graviksAyuda::skin, &plugin::FirstUpdate::skin}) {
    for (const auto& element : parsed(*skin).widgets) {
      if (element.pixmap.empty()) continue;
      EXPECT_EQ(element.pixmap.rfind(kPluginFolder + "img/", 0), 0u) << element.pixmap;
      EXPECT_TRUE(fileExists(element.pixmap)) << element.pixmap;
    }
  }
  for (const char* data : {"icon.png", "img/updating-plugins.png", "info_en.info", "info_es.info",
                           "configbox.conf", "locale/es/LC_MESSAGES/graviks.mo"}) {
    EXPECT_TRUE(fileExists(kPluginFolder + data)) << data;
  }
  // The model table as the wizard reads it for this receiver.
  EXPECT_EQ(plugin::infoboxnum("4001"),
            std::make_pair(std::string("tolbox/tb4k"),
                           std::string("Switch the receiver off, hold [CH+] on the front panel "
                                       "and switch it on")));
  EXPECT_EQ(plugin::infoboxnum("3003"),
            std::make_pair(std::string(""), std::string("Flash this model with the "
                                                        "manufacturer's tool")));
}

TEST_F(OnReceiver, LanguageCodesOfAnyLengthGiveTheirFirstTwoCharacters) {
  const std::pair<const char*, const char*> kCodes[] = {
      {"es_ES", "es"}, {"de", "de"}, {"d", "d"}, {"", ""}};
  for (const auto& [code, two] : kCodes) {
    setLanguage(code);
    ASSERT_TRUE(plugin::startModule().ok()) << "'" << code << "'";
    EXPECT_EQ(plugin::lenguaje, two);
    EXPECT_EQ(plugin::glenguaje, two);
    EXPECT_STREQ(std::getenv("LANGUAGE"), two);
  }
}

TEST_F(OnReceiver, ArchiveNameKeepsTheBoxTypeReadAtLoad) {
  ASSERT_TRUE(plugin::startModule().ok());
  std::ofstream("/etc/image-version") << "box_type=tolboxhd\nversion=7.1\nbuild=004\n";
  config.misc.find<ConfigBoolean>("firstrun")->setValue(true);
  (void)plugin::Plugins();
  EXPECT_EQ(plugin::backupfile, "tolvanebackup_tolbox4k.tar.gz");
}

TEST_F(OnReceiver, SpanishFrontEndGivesSpanishTextsFromBothCatalogues) {
  setLanguage("es_ES");
  ASSERT_TRUE(plugin::startModule().ok());
  EXPECT_STREQ(std::getenv("LANGUAGE"), "es");
  EXPECT_EQ(plugin::glenguaje, "es");
  EXPECT_EQ(parsed(plugin::graviks::skin).title, "Asistente de actualizaciones Tolvane");
  EXPECT_EQ(parsed(plugin::graviksAyuda::skin).title,
            "Asistente de actualizaciones Tolvane - Ayuda");
  EXPECT_EQ(parsed(plugin::FirstUpdate::skin).title, "Autorrestauración Tolvane");
  EXPECT_EQ(plugin::_("Backup generated."), "Copia de seguridad generada.");
  // Not in the plugin's catalogue: the front end's answers.
  EXPECT_EQ(plugin::_("Aug"), "Ago");
  // The model table's bracketed instructions, translated around the key's name.
  EXPECT_EQ(plugin::infoboxnum("4001").second,
            "Apague el receptor, mantenga pulsada [CH+] en el panel frontal y enciéndalo");
  // The Spanish help file, read as windows-1252, shows as UTF-8 with the generic notice.
  auto descriptors = plugin::Plugins();
  ASSERT_GE(descriptors.size(), 2u);
  EXPECT_EQ(descriptors[0].name, "Asistente de actualizaciones Tolvane");
  Session session;
  auto help = session.open<plugin::graviksAyuda>("");
  ASSERT_TRUE(help.ok()) << help.error().message;
  MainLoop::instance().processPending();
  const std::string& text = help.value()->get<ScrollLabel>("ayuda").getText();
  EXPECT_NE(text.find("Tolvane España"), std::string::npos) << text;
  EXPECT_NE(text.find("(Siga las instrucciones del fabricante para su receptor)"),
            std::string::npos);
}

TEST_F(OnReceiver, FirstStartWizardIsOfferedExactlyWhenARestoreCanRun) {
  setLanguage("en_GB");
  ASSERT_TRUE(plugin::startModule().ok());
  const std::string note = "/media/hdd/::/media/hdd/backup/\n";
  struct Case {
    const char* what;
    bool firstrun;
    bool marker;
    std::vector<const char*> archives;  // in /media/hdd/backup/
    bool offered;
    std::optional<std::string> pathNote;
  };
  const Case kCases[] = {
      {"settled receiver", false, false, {"tolvanebackup_tolbox4k.tar.gz"}, false, std::nullopt},
      {"first start, no archive", true, false, {}, false, note},
      {"first start, this box's archive",
       true,
       false,
       {"tolvanebackup_tolbox4k.tar.gz"},
       true,
       note},
      {"first start, the fixed name", true, false, {"tolvanebackup.tar.gz"}, true, note},
      {"first start, another box's archive",
       true,
       false,
       {"tolvanebackup_tolboxhd.tar.gz"},
       false,
       note},
      {"force marker", false, true, {"tolvanebackup_tolbox4k.tar.gz"}, true, note},
      {"force marker, no archive", false, true, {}, false, note},
  };
  auto* firstrun = config.misc.find<ConfigBoolean>("firstrun");
  ASSERT_NE(firstrun, nullptr);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    fs::create_directories("/media/hdd/backup");
    for (const char* archive : c.archives)
      std::ofstream(std::string("/media/hdd/backup/") + archive);
    if (c.marker) std::ofstream("/etc/forzar-tolvane.info");
    firstrun->setValue(c.firstrun);

    auto list = plugin::Plugins();
    ASSERT_EQ(list.size(), c.offered ? 3u : 2u);
    EXPECT_EQ(list[0].where, std::vector{PluginDescriptor::WHERE_MENU});
    EXPECT_EQ(list[1].where, std::vector{PluginDescriptor::WHERE_PLUGINMENU});
    for (int i : {0, 1}) {
      EXPECT_EQ(list[i].name, "Tolvane updates wizard");
      EXPECT_EQ(list[i].description, "Allows install new firmware keeping settings and data.");
      EXPECT_EQ(list[i].icon, "icon.png");
    }
    if (c.offered) {
      EXPECT_EQ(list[2].name, "Tolvane auto restore");
      EXPECT_EQ(list[2].where, std::vector{PluginDescriptor::WHERE_WIZARD});
      EXPECT_TRUE(list[2].needsRestart);
      auto* wizard = std::get_if<WizardEntry>(&list[2].fnc);
      ASSERT_NE(wizard, nullptr);
      EXPECT_EQ(wizard->priority, 1);
      EXPECT_EQ(wizard->argument, "");
      EXPECT_TRUE(wizard->screen);
    }
    EXPECT_EQ(readFile("/tmp/tolvanegraviksPath.log"), c.pathNote);

    // Only what this case made goes again.
    for (const char* archive : c.archives) fs::remove(std::string("/media/hdd/backup/") + archive);
    fs::remove("/etc/forzar-tolvane.info");
    fs::remove("/tmp/tolvanegraviksPath.log");
  }
}

TEST_F(OnReceiver, MainOpensTheUpdateWizardWithItsLayout) {
  ASSERT_TRUE(plugin::startModule().ok());
  Session session;
  plugin::main(session);
  ASSERT_NE(session.current(), nullptr);
  EXPECT_EQ(session.current()->screenName(), "graviks");
  ASSERT_NE(session.current()->layout(), nullptr);
  EXPECT_EQ(session.current()->layout()->rect.width, 1920);
}

TEST_F(OnReceiver, MainThatCannotOpenTheWizardShowsNothingAndLogsOneLine) {
  ASSERT_TRUE(plugin::startModule().ok());
  plugin::graviks::skin = "<screen name=\"graviks\" position=\"0,0\" size=\"10,10\"/>";
  Session session;
  size_t before = frontendLogLines().size();
  plugin::main(session);
  EXPECT_EQ(session.current(), nullptr);
  const auto& log = frontendLogLines();
  ASSERT_GT(log.size(), before);
  EXPECT_EQ(log.back().rfind("graviks: the update wizard did not open: ", 0), 0u) << log.back();
}

}  // namespace
