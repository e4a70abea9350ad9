// The eight layouts: each parses, names exactly the widgets its screen registers, has the size the
// screen is drawn at, and takes its pictures from the right folder, where they exist at the size
// the layout gives them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "frontend/Label.h"
#include "frontend/ScrollLabel.h"
#include "frontend/Session.h"
#include "frontend/Skin.h"
#include "plugin/layouts.h"
#include "plugin/skins.h"

namespace {

using Names = std::set<std::string>;

struct LayoutCase {
  const char* screen;
  std::string (*layout)(bool hd);
  Names widgets;  // what the screen class registers under a layout name
  int width, height, widthHD, heightHD;
  bool framed;
};

const LayoutCase kLayouts[] = {
    {"graviks",
     plugin::graviksLayout,
     {"txt1", "txt2",  "txt3",    "txt4",      "txt2b",      "txt3b",    "txt4b",
      "file", "texto", "key_red", "key_green", "key_yellow", "key_blue", "img2",
      "img3", "img4",  "img_red", "img_green", "ckfile",     "config"},
     1280,
     720,
     1920,
     1080,
     false},
    {"graviksAyuda", plugin::graviksAyudaLayout, {"ayuda"}, 1280, 720, 1920, 1080, false},
    {"getDevices",
     plugin::getDevicesLayout,
     {"info-label", "key_red", "key_green", "deviceList"},
     560,
     400,
     840,
     600,
     true},
    {"FirstUpdate",
     plugin::FirstUpdateLayout,
     {"key_red", "key_green", "text", "text2", "process", "percent", "infoNet", "img_red",
      "img_green", "flecha", "fondoupdating", "list", "progreso", "errors"},
     902,
     525,
     1920,
     1080,
     false},
};

// Width and height from a PNG's header; 0,0 when the file is missing or no PNG.
std::pair<int, int> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {0, 0};
  if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
  auto be32 = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return {be32(16), be32(20)};
}

class Layouts : public ::testing::Test {
 protected:
  // The plugin folder as the front end resolves it; the pictures are looked for in the data
  // folder of the source tree, where they are installed from.
  void SetUp() override { setenv("E2_SCOPE_PLUGINS", kPlugins, 1); }
  void TearDown() override { unsetenv("E2_SCOPE_PLUGINS"); }
  static constexpr const char* kPlugins = "/usr/lib/enigma2/python/Plugins/";
  const std::string folder = std::string(kPlugins) + "Extensions/graviks/img/";
};

TEST_F(Layouts, EachParsesWithExactlyItsScreensWidgetsAndSize) {
  for (const auto& c : kLayouts) {
    for (bool hd : {false, true}) {
      SCOPED_TRACE(std::string(c.screen) + (hd ? " full HD" : " small"));
      auto parsed = parseSkin(c.layout(hd));
      ASSERT_TRUE(parsed.ok()) << parsed.error().message;
      const SkinScreen& screen = parsed.value();
      EXPECT_EQ(screen.name, c.screen);
      Names named;
      for (const auto& element : screen.widgets) {
        if (element.kind == SkinWidget::Widget && !element.name.empty()) {
          EXPECT_TRUE(named.insert(element.name).second) << "twice: " << element.name;
        }
      }
      EXPECT_EQ(named, c.widgets);
      EXPECT_EQ(screen.rect.width, hd ? c.widthHD : c.width);
      EXPECT_EQ(screen.rect.height, hd ? c.heightHD : c.height);
      EXPECT_EQ(screen.framed(), c.framed);
    }
  }
}

TEST_F(Layouts, TitlesAreFilledAtLoad) {
  // Without a catalogue the titles are the English texts.
  const std::pair<std::string (*)(bool), const char*> kTitles[] = {
      {plugin::graviksLayout, "Tolvane updates wizard"},
      {plugin::graviksAyudaLayout, "Tolvane updates wizard - Help"},
      {plugin::getDevicesLayout, "Try device"},
      {plugin::FirstUpdateLayout, "Tolvane autorestore"},
  };
  for (const auto& [layout, title] : kTitles) {
    for (bool hd : {false, true}) {
      auto parsed = parseSkin(layout(hd));
      ASSERT_TRUE(parsed.ok());
      EXPECT_EQ(parsed->title, title);
    }
  }
}

TEST_F(Layouts, RestoreLayoutDrawsItsRuleInFullHdOnly) {
  for (bool hd : {false, true}) {
    auto parsed = parseSkin(plugin::FirstUpdateLayout(hd));
    ASSERT_TRUE(parsed.ok());
    int rules = 0;
    for (const auto& element : parsed->widgets) {
      rules += element.kind == SkinWidget::FixedLabel && element.name == "linea";
    }
    EXPECT_EQ(rules, hd ? 1 : 0) << (hd ? "full HD" : "small");
  }
}

TEST_F(Layouts, PicturesComeFromThePictureFolderAtTheirSize) {
  for (const auto& c : kLayouts) {
    for (bool hd : {false, true}) {
      auto parsed = parseSkin(c.layout(hd));
      ASSERT_TRUE(parsed.ok());
      for (const auto& element : parsed->widgets) {
        if (element.pixmap.empty()) continue;
        SCOPED_TRACE(std::string(c.screen) + (hd ? " full HD: " : " small: ") + element.pixmap);
        if (std::string(c.screen) == "getDevices") {
          // The front end's own buttons, found through its skin folders.
          EXPECT_EQ(element.pixmap.rfind("skin_default/buttons/", 0), 0u);
          EXPECT_EQ(element.pixmap.find("_HD.png") != std::string::npos, hd);
          continue;
        }
        ASSERT_EQ(element.pixmap.rfind(folder, 0), 0u);
        std::string file = element.pixmap.substr(folder.size());
        // The restore wizard's two pictures are the same in both layouts; every other full-HD
        // picture comes from hd/.
        bool shared = file == "updating-fs8.png" || file == "flecha-fs8.png";
        EXPECT_EQ(file.rfind("hd/", 0) == 0, hd && !shared);
        auto [width, height] = pngSize(std::string(E2_SOURCE_DIR) + "/data/img/" + file);
        if (element.name == "atras") {
          // The help screen draws the red key picture smaller than the wizards do.
          EXPECT_GT(width, 0);
          continue;
        }
        EXPECT_EQ(width, element.rect.width);
        EXPECT_EQ(height, element.rect.height);
      }
    }
  }
}

TEST(LayoutFilling, TitleAndFolderWithMarkupCharactersStayTextAndTheScreenStillOpens) {
  const std::string title = "Tom & \"Jerry\" <'copia'>";
  const std::string pictures = "/media/usb/a&b/";
  std::string layout = plugin::fillLayout(
      "<screen name=\"graviksAyuda\" position=\"0,0\" size=\"1280,720\" title=\"%s\" "
      "flags=\"wfNoBorder\"><ePixmap position=\"0,0\" size=\"10,10\" "
      "pixmap=\"imagenestmp/fondo-fs8.png\" /><ePixmap position=\"0,0\" size=\"10,10\" "
      "pixmap=\"imagenestmp/hd/scroll-fs8.png\" /><widget name=\"ayuda\" position=\"1,1\" "
      "size=\"100,100\" /></screen>",
      title, pictures);
  auto parsed = parseSkin(layout);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  EXPECT_EQ(parsed->title, title);
  EXPECT_EQ(parsed->widgets[0].pixmap, "/media/usb/a&b/fondo-fs8.png");
  EXPECT_EQ(parsed->widgets[1].pixmap, "/media/usb/a&b/hd/scroll-fs8.png");

  // The real help layouts with such a title: the front end builds the screen.
  struct Help : Screen {
    Help(Session& s, std::string skin) : Screen(s, std::move(skin)) { add<ScrollLabel>("ayuda"); }
  };
  for (const char* stem : {"graviksAyuda", "graviksAyuda_hd"}) {
    Session session;
    auto opened = session.open<Help>(plugin::fillLayout(plugin::skinText(stem), title, pictures));
    ASSERT_TRUE(opened.ok()) << stem << ": " << opened.error().message;
    ASSERT_NE(opened.value()->layout(), nullptr);
    EXPECT_EQ(opened.value()->layout()->title, title);
  }
}

}  // namespace
