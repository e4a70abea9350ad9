// Drawing screens into the character grid: text wrapping, widgets at their scaled places, hidden
// widgets left out, stacking order, lists with their selection, and message boxes over the
// screen below.
#include <gtest/gtest.h>

#include <sstream>

#include "frontend/Canvas.h"
#include "frontend/ConfigList.h"
#include "frontend/Converter.h"
#include "frontend/Label.h"
#include "frontend/MenuList.h"
#include "frontend/MessageBox.h"
#include "frontend/ProgressBar.h"
#include "frontend/Scenario.h"
#include "frontend/ScreenPainter.h"
#include "frontend/SelectionList.h"
#include "tests/frontend/ui/UiFixture.h"

namespace {

// Widths are counted in characters: "Configuración" has 13 but takes 14 bytes in UTF-8, and must
// still fit a width of 13. The path has no blank to break at, so its 36 characters are cut into
// three pieces of 12. Without wrapping only the first line is kept, cut at the width. An empty
// text still gives one empty line.
TEST(WrapText, BreaksAtBlanksAndCutsWordsThatDoNotFit) {
  struct Case {
    const char* text;
    int width;
    bool noWrap;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"The quick brown fox", 10, false, {"The quick", "brown fox"}},
      {"Configuración guardada", 13, false, {"Configuración", "guardada"}},
      {"/media/usb/tolbox/tb4k/rootfs.tar.gz",
       12,
       false,
       {"/media/usb/t", "olbox/tb4k/r", "ootfs.tar.gz"}},
      {"one\ntwo three", 20, false, {"one", "two three"}},
      {"one\ntwo", 20, true, {"one"}},
      {"a long line cut here", 6, true, {"a long"}},
      {"", 5, false, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(wrapText(c.text, c.width, c.noWrap), c.lines);
  }
}

// 1280x720 on 128x36 cells: one cell is 10 pixels wide and 20 high.
class DrawingTest : public UiTest {
 protected:
  Canvas canvas{128, 36};
  // Paints the whole stack of screens, not just the top one, and returns the grid's rows. Rows
  // carry no blanks after their last character, which the comparisons of whole rows below rely on.
  std::vector<std::string> draw() {
    paintSession(*session, canvas);
    return canvas.rows();
  }
  // `n` characters of a row from `column` on (characters, not bytes: frames are UTF-8).
  static std::string at(const std::vector<std::string>& rows, int row, int column, size_t n) {
    // A row outside the grid gives an empty text, as does a column past the end of a row, so a
    // misplaced widget fails the comparison and does not read out of bounds.
    if (row >= static_cast<int>(rows.size())) return "";
    auto points = codePoints(rows[static_cast<size_t>(row)]);
    std::string out;
    for (size_t i = static_cast<size_t>(column); i < points.size() && i < column + n; ++i) {
      out += points[i];
    }
    return out;
  }
};

TEST_F(DrawingTest, WidgetsStandAtTheirScaledPlacesAndHiddenOnesAreLeftOut) {
  auto opened = session->open<TestScreen>(
      R"(<screen name="Places" position="0,0" size="1280,720" flags="wfNoBorder">
  <widget name="middle" position="640,360" size="300,40" font="Regular;20"/>
  <widget name="right" position="900,100" size="300,40" font="Regular;20" halign="right"/>
  <widget name="hidden" position="100,600" size="300,40" font="Regular;20"/>
</screen>)",
      [](TestScreen& screen) {
        screen.add<Label>("middle", "Hello");
        screen.add<Label>("right", "end");
        screen.add<Label>("hidden", "Secret").hide();
      });
  ASSERT_TRUE(opened) << opened.error().message;
  auto rows = draw();
  // x 640 / 10 is column 64 and y 360 / 20 is row 18. The widget is two rows high, and its text
  // stands on the first.
  EXPECT_EQ(at(rows, 18, 64, 5), "Hello");
  EXPECT_EQ(at(rows, 5, 117, 3), "end");  // right-aligned in columns 90..119
  EXPECT_FALSE(canvasShows(canvas, "Secret"));
  // The same open screen is drawn again, so the text must appear from the change of visibility
  // alone.
  opened.value()->get<Label>("hidden").show();
  draw();
  EXPECT_TRUE(canvasShows(canvas, "Secret"));
}

TEST_F(DrawingTest, HigherZPositionIsDrawnOverLowerWhateverTheOrder) {
  auto opened = session->open<TestScreen>(
      R"(<screen name="Stack" position="0,0" size="1280,720" flags="wfNoBorder">
  <widget name="top" position="100,100" size="300,40" zPosition="5" font="Regular;20"/>
  <widget name="bottom" position="100,100" size="300,40" zPosition="1" font="Regular;20"/>
</screen>)",
      [](TestScreen& screen) {
        // "top" comes first both in the skin and here. Drawn in either order it would end up
        // below, so only its zPosition can bring it up.
        screen.add<Label>("top", "OVER");
        screen.add<Label>("bottom", "under");
      });
  ASSERT_TRUE(opened);
  auto rows = draw();
  // The upper text owns its row: nothing of the lower one shows beside it.
  EXPECT_EQ(rows[5], "          OVER");
}

TEST_F(DrawingTest, ASmallScreenIsCentredInAFrameWithItsTitle) {
  auto opened = session->open<TestScreen>(
      R"(<screen name="Chooser" position="center,center" size="640,360" title="Try device">
  <widget name="deviceList" position="0,0" size="640,200" font="Regular;20" itemHeight="20"/>
</screen>)",
      [](TestScreen& screen) {
        screen.add<MenuList>("deviceList", std::vector<std::string>{"USB stick", "Hard disk"})
            .moveToIndex(1);
      });
  ASSERT_TRUE(opened);
  // 640x360 pixels are 64 by 18 cells, which leaves (128 - 64) / 2 = 32 columns and (36 - 18) / 2
  // = 9 rows on each side.
  auto rows = draw();
  // The screen covers columns 32..95 and rows 9..26; the frame lies one cell outside.
  EXPECT_EQ(at(rows, 8, 31, 2), "┌─");
  EXPECT_TRUE(canvasShows(canvas, "Try device"));
  // An item height of 20 is one row per entry. Every entry starts with two characters for the
  // cursor, so the texts line up whether selected or not.
  EXPECT_EQ(at(rows, 9, 32, 11), "  USB stick");
  EXPECT_EQ(at(rows, 10, 32, 11), "> Hard disk");
}

TEST_F(DrawingTest, AFullHdScreenFillsTheGridToo) {
  auto opened = session->open<TestScreen>(
      R"(<screen name="Hd" position="center,center" size="1920,1080" flags="wfNoBorder">
  <widget name="corner" position="1800,1000" size="120,40" font="RegularHD;20"/>
</screen>)",
      [](TestScreen& screen) { screen.add<Label>("corner", "ok"); });
  ASSERT_TRUE(opened);
  auto rows = draw();
  // On a 1920x1080 desktop a cell is 15 pixels wide and 30 high: 1800 / 15 is column 120, and 1000
  // / 30 falls in row 33.
  EXPECT_EQ(at(rows, 33, 120, 2), "ok");
}

// A small chooser over a full-HD wizard lies on the wizard's desktop: 960x540 centred on
// 1920x1080 starts at 480,270, which is column 32 and row 9.
TEST_F(DrawingTest, ASmallScreenOverAFullHdOneSharesItsDesktop) {
  ASSERT_TRUE(session->open<TestScreen>(
      R"(<screen name="Wizard" position="center,center" size="1920,1080" flags="wfNoBorder"/>)"));
  auto chooser = session->open<TestScreen>(
      R"(<screen name="Chooser" position="center,center" size="960,540" title="Try device">
  <widget name="info-label" position="0,0" size="960,40" font="Regular;20"/>
</screen>)",
      [](TestScreen& screen) { screen.add<Label>("info-label", "Choose"); });
  ASSERT_TRUE(chooser);
  auto rows = draw();
  // Centred on a 1280x720 desktop the chooser would start at x 160, which is column 16; column 32
  // shows that it took the desktop of the screen below.
  EXPECT_EQ(at(rows, 9, 32, 6), "Choose");
}

// A plugin list, a small framed screen, under a full-size wizard without a background (its look
// is a picture the terminal does not draw): the wizard hides it and everything below, at either
// size of screen. A smaller unframed screen over the wizard stands in its box: the wizard's
// texts around it stay, the one inside its box goes.
TEST_F(DrawingTest, AFullSizeScreenHidesTheScreensBelowASmallerOneStandsOverThem) {
  const char* const wizards[] = {
      R"(<screen name="Wizard" position="0,0" size="1280,720" flags="wfNoBorder">
  <widget name="title" position="0,20" size="1280,40" font="Regular;20"/>
  <widget name="inside" position="480,300" size="300,40" font="Regular;20"/>
</screen>)",
      R"(<screen name="Wizard" position="center,center" size="1920,1080" flags="wfNoBorder">
  <widget name="title" position="0,30" size="1920,60" font="RegularHD;30"/>
  <widget name="inside" position="720,450" size="450,60" font="RegularHD;30"/>
</screen>)",
  };
  // The two skins put their texts in the same cells: the title in row 1 (20 / 20 and 30 / 30), the
  // inner text at column 48 and row 15 (480 / 10 and 300 / 20, or 720 / 15 and 450 / 30). One set
  // of checks therefore serves both sizes.
  for (const char* wizard : wizards) {
    SCOPED_TRACE(wizard);
    session = std::make_unique<Session>();
    ASSERT_TRUE(session->open<TestScreen>(skinWith("Idle", {"hint"}), [](TestScreen& screen) {
      screen.add<Label>("hint", "Press MENU for the main menu");
    }));
    ASSERT_TRUE(session->open<TestScreen>(
        R"(<screen name="Browser" position="center,center" size="1000,600" title="Plugins">
  <widget name="list" position="0,0" size="1000,400" font="Regular;20" itemHeight="40"/>
</screen>)",
        [](TestScreen& screen) {
          screen.add<MenuList>(
              "list", std::vector<std::string>{"Tolvane extra plugins", "Tolvane updates wizard"});
        }));
    draw();
    // Both lower texts have to be visible first, otherwise their absence under the wizard would
    // prove nothing.
    ASSERT_TRUE(canvasShows(canvas, "Tolvane extra plugins"));
    ASSERT_TRUE(canvasShows(canvas, "Press MENU for the main menu"));  // around the browser

    ASSERT_TRUE(session->open<TestScreen>(wizard, [](TestScreen& screen) {
      screen.add<Label>("title", "Asistente de actualizaciones Tolvane");
      screen.add<Label>("inside", "Under the chooser");
    }));
    auto rows = draw();
    EXPECT_EQ(rows[1], "Asistente de actualizaciones Tolvane");
    EXPECT_TRUE(canvasShows(canvas, "Under the chooser"));
    // "Plugins" is the title in the browser's frame, so the frame has to go along with the list
    // inside it.
    for (const char* below : {"Tolvane extra plugins", "Plugins", "Press MENU"}) {
      EXPECT_FALSE(canvasShows(canvas, below)) << below;
    }

    // The chooser's box starts at 320,260 on the smaller desktop, column 32 and row 13, and at
    // 640,440 on the full-HD one, in column 42 and row 14. The wizard's inner text at column 48
    // and row 15 lies inside it both times, while the title in row 1 stays clear of it.
    ASSERT_TRUE(session->open<TestScreen>(
        R"(<screen name="Chooser" position="center,center" size="640,200" flags="wfNoBorder">
  <widget name="choice" position="0,0" size="640,40" font="Regular;20"/>
</screen>)",
        [](TestScreen& screen) { screen.add<Label>("choice", "USB stick"); }));
    rows = draw();
    EXPECT_EQ(rows[1], "Asistente de actualizaciones Tolvane");
    int chooserRows = 0;
    for (const auto& row : rows) {
      // No row may keep even the start of the covered text, beside the chooser's own text or in
      // the rows around it.
      EXPECT_EQ(row.find("Under"), std::string::npos) << row;
      chooserRows += row.find("USB stick") != std::string::npos ? 1 : 0;
    }
    // The chooser's text stands in exactly one row: it is neither lost nor drawn twice.
    EXPECT_EQ(chooserRows, 1);
    session.reset();
    settle();
  }
}

// A page change that hides a long text and shows a shorter one in a box of its own over the same
// row: the new frame holds the short text alone, on the canvas and in the dump.
TEST_F(DrawingTest, AShorterTextLeavesNothingOfTheLongerOneBefore) {
  auto opened = session->open<TestScreen>(
      R"(<screen name="Steps" position="0,0" size="1280,720" flags="wfNoBorder">
  <widget name="body" position="0,0" size="600,40" font="Regular;20"/>
  <widget name="step" position="30,0" size="200,40" font="Regular;20"/>
</screen>)",
      [](TestScreen& screen) {
        screen.add<Label>("body", "Archivo de copia generado");
        // Hidden at first, so the first frame shows the long text alone although the two boxes
        // overlap.
        screen.add<Label>("step", "Finalizar").hide();
      });
  ASSERT_TRUE(opened);
  std::ostringstream frames;
  ScreenDump dump(*session, 128, 36, &frames);
  ASSERT_EQ(dump.draw().rows()[0], "Archivo de copia generado");
  opened.value()->get<Label>("body").hide();
  opened.value()->get<Label>("step").show();
  // The box starts at x 30, which is column 3, hence the three blanks. The columns before it were
  // covered by the long text and must be empty now.
  EXPECT_EQ(dump.draw().rows()[0], "   Finalizar");
  // The stream keeps every frame written so far, and the first one rightly contains "copia".
  // Cutting at the last frame marker leaves the newest frame for the checks.
  std::string last = frames.str().substr(frames.str().rfind("--- frame"));
  // The line breaks on both sides make sure that the row holds this text and nothing else.
  EXPECT_NE(last.find("\n   Finalizar\n"), std::string::npos) << last;
  EXPECT_EQ(last.find("copia"), std::string::npos) << last;
}

TEST_F(DrawingTest, SourcesShowTheTitleAndConverterTexts) {
  // The text inside the skin's convert element arrives here as the argument. The question mark
  // would show if anything but "Version" were passed.
  registerConverter("uiTestInfo", [](const std::string& argument) {
    return argument == "Version" ? std::string("Version 7.3.001") : std::string("?");
  });
  auto opened = session->open<TestScreen>(
      R"(<screen name="Sources" position="0,0" size="1280,720" title="%s" flags="wfNoBorder">
  <widget source="Title" render="Label" position="0,0" size="1280,40" font="Regular;20" halign="center"/>
  <widget source="global.CurrentTime" render="Label" position="0,100" size="600,40" font="Regular;20">
    <convert type="uiTestInfo">Version</convert>
  </widget>
  <eLabel position="0,200" size="1280,1" backgroundColor="#00999999"/>
  <eLabel text="Fixed text" position="0,300" size="600,40" font="Regular;20"/>
</screen>)");
  ASSERT_TRUE(opened);
  // The skin's title is only a placeholder. The widget bound to the Title source has to show the
  // title that is set here, after the screen was opened.
  opened.value()->setTitle("Tolvane updates wizard");
  auto rows = draw();
  EXPECT_TRUE(canvasShows(canvas, "Tolvane updates wizard"));
  EXPECT_EQ(at(rows, 5, 0, 15), "Version 7.3.001");
  // The coloured label is one pixel high, far less than a cell, and has no text. It is drawn as a
  // line in row 200 / 20 = 10, not left out.
  EXPECT_EQ(at(rows, 10, 0, 3), "───");
  EXPECT_EQ(at(rows, 15, 0, 10), "Fixed text");
}

TEST_F(DrawingTest, ListsMarkTheirSelectionAndBarsTheirValue) {
  auto opened = session->open<TestScreen>(
      R"(<screen name="Lists" position="0,0" size="1280,720" flags="wfNoBorder">
  <widget name="list" position="0,0" size="600,100" font="Regular;20" itemHeight="20"/>
  <widget name="progreso" position="0,200" size="1000,20"/>
  <widget name="config" position="0,300" size="600,100" font="Regular;20" itemHeight="20"/>
</screen>)",
      [](TestScreen& screen) {
        auto& list = screen.add<SelectionList>("list");
        list.addSelection("enigma2-plugin-extensions-foo", "foo", 0, true);
        list.addSelection("enigma2-plugin-skins-bar", "bar", 1, false);
        // Moves the cursor to the second entry while the first stays ticked: the ">" follows the
        // cursor and the "[x]" follows the selection, independently of each other.
        list.moveToIndex(1);
        screen.add<ProgressBar>("progreso").setValue(40);
        // Static, so that the option outlives this callback; the list is drawn only after it has
        // returned.
        static ConfigYesNo option(true);
        screen.add<ConfigList>(
            "config", std::vector<ConfigListEntry>{getConfigListEntry("Copy picons", option)});
      });
  ASSERT_TRUE(opened);
  auto rows = draw();
  EXPECT_EQ(rows[0], "  [x] enigma2-plugin-extensions-foo");
  EXPECT_EQ(rows[1].substr(0, 30), "> [ ] enigma2-plugin-skins-bar");
  std::string bar;
  // The bar is 1000 pixels wide, which is 100 cells, so a value of 40 fills 40 of them. The loop
  // builds the text cell by cell because each block character takes several bytes.
  for (int i = 0; i < 100; ++i) bar += i < 40 ? "█" : "░";
  EXPECT_EQ(rows[10], bar);
  EXPECT_TRUE(canvasShows(canvas, "Copy picons"));
  // The list's own text has the same marks as the drawn rows, joined by a line break with none at
  // the end.
  EXPECT_EQ(opened.value()->get<SelectionList>("list").dumpText(),
            "  [x] enigma2-plugin-extensions-foo\n> [ ] enigma2-plugin-skins-bar");
}

TEST_F(DrawingTest, AMessageBoxIsDrawnOverTheScreenBelowWithItsCountdown) {
  auto opened = session->open<TestScreen>(skinWith("Below", {"status"}), [](TestScreen& screen) {
    screen.add<Label>("status", "Backup folder found");
  });
  ASSERT_TRUE(opened);
  auto box = session->open<MessageBox>(std::string("Restore now?"), MessageBox::TYPE_YESNO,
                                       MessageBox::Options{.timeout = 35});
  ASSERT_TRUE(box);
  draw();
  // Unlike a full-size screen, the box leaves the screen below visible around it.
  EXPECT_TRUE(canvasShows(canvas, "Backup folder found"));
  EXPECT_TRUE(canvasShows(canvas, "Restore now?"));
  // The title carries the seconds left, starting from the full timeout before any time has passed.
  EXPECT_TRUE(canvasShows(canvas, "Question (35)"));
  EXPECT_TRUE(canvasShows(canvas, "> Yes"));
  // One second of loop time is one step of the countdown, and the next draw shows it.
  MainLoop::instance().advance(1000);
  draw();
  EXPECT_TRUE(canvasShows(canvas, "Question (34)"));
}

TEST_F(DrawingTest, AWrappedTextIsFoundWithItsLinesJoined) {
  auto opened = session->open<TestScreen>(
      R"(<screen name="Narrow" position="0,0" size="1280,720" flags="wfNoBorder">
  <widget name="texto" position="0,0" size="100,200" font="Regular;20"/>
</screen>)",
      [](TestScreen& screen) { screen.add<Label>("texto", "The quick brown fox"); });
  ASSERT_TRUE(opened);
  auto rows = draw();
  // 100 pixels are 10 cells: "The quick" takes 9, and "brown" no longer fits beside it.
  EXPECT_EQ(rows[0], "The quick");
  EXPECT_EQ(rows[1], "brown fox");
  // The search joins the wrapped rows and takes any run of blanks as one, so three blanks still
  // match the place where the line was broken.
  EXPECT_TRUE(canvasShows(canvas, "quick   brown"));
  // Joining rows must not make the search too generous: a phrase whose second word is nowhere on
  // the screen is not found.
  EXPECT_FALSE(canvasShows(canvas, "fox jumps"));
}

}  // namespace
