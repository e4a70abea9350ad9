// Reading skin texts: colours in both forms, the screen's placement, and errors that name the
// place.
#include <gtest/gtest.h>

#include "frontend/Skin.h"

namespace {

// Skin texts go through parseSkinColor and parseSkin, and each test compares either the parsed
// value or the exact error message. Colours come back as four bytes with transparency first, so a
// six-digit text gets 0x00 there and counts as opaque. A parsed screen is then queried by position
// in its widget list, by name and by its place on the desktop.
TEST(SkinColor, ReadsHexWithTransparencyAndNames) {
  struct Case {
    const char* text;
    bool ok;
    SkinColor color;
    bool opaque;
  };
  const Case cases[] = {
      {"#00ffcc66", true, {0x00, 0xff, 0xcc, 0x66}, true},
      {"#ff000000", true, {0xff, 0x00, 0x00, 0x00}, false},  // a borderless screen's own colour
      {"#336699", true, {0x00, 0x33, 0x66, 0x99}, true},
      {"grey", true, {0x00, 0x80, 0x80, 0x80}, true},
      {"#12", false, {}, false},
      {"#zz000000", false, {}, false},
      {"purple-ish", false, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto color = parseSkinColor(c.text);
    ASSERT_EQ(color.ok(), c.ok);
    if (!c.ok) {
      EXPECT_EQ(color.error().message, std::string("bad colour '") + c.text + "'");
      // A failed parse holds no colour, so the row must end here before *color is read.
      continue;
    }
    EXPECT_EQ(*color, c.color);
    EXPECT_EQ(color->opaque(), c.opaque);
  }
}

TEST(Skin, ReadsTheScreenAndItsElementsInOrder) {
  auto skin = parseSkin(
      R"(<screen name="getDevices" position="center,center" size="560,400" title="Try device">
  <ePixmap pixmap="skin_default/buttons/red.png" position="0,360" size="140,40" zPosition="1" alphatest="on"/>
  <widget name="key_red" render="Label" position="0,360" size="140,40" zPosition="2" font="Regular;21" halign="center" valign="center" transparent="1"/>
  <widget name="deviceList" position="9,16" size="536,169" font="Regular;19" scrollbarMode="showOnDemand"/>
  <eLabel name="" position="9,199" size="536,1" backgroundColor="grey"/>
</screen>)");
  // This has to be fatal, because every later line reads through skin; the same holds for the
  // count below, which guards widgets[0].
  ASSERT_TRUE(skin) << skin.error().message;
  EXPECT_EQ(skin->name, "getDevices");
  EXPECT_TRUE(skin->centerX && skin->centerY);
  EXPECT_TRUE(skin->framed());
  // Pictures, widgets and labels share one list in the order of the text, so the ePixmap is entry
  // 0.
  ASSERT_EQ(skin->widgets.size(), 4u);
  EXPECT_EQ(skin->widgets[0].kind, SkinWidget::Picture);
  const SkinWidget* key = skin->findWidget("key_red");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->font.size, 21);
  EXPECT_EQ(key->halign, HAlign::Center);
  EXPECT_TRUE(key->transparent);
  EXPECT_EQ(skin->findWidget(""), nullptr);  // the unnamed rule binds no component
  // Centring splits the free room evenly: on a 1280x720 desktop, (1280 - 560) / 2 = 360 and (720 -
  // 400) / 2 = 160.
  SkinRect placed = placeOnDesktop(*skin, desktopFor(*skin));
  EXPECT_EQ(placed.x, 360);
  EXPECT_EQ(placed.y, 160);
}

// A message grows from the outside in: the screen's name, then the widget, then the fault with the
// offending text in quotes. A widget without a name is given by its number, counted from 1, and a
// text without a screen has only the bare "skin" prefix.
TEST(Skin, ErrorsNameTheScreenAndTheElement) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"<screen name=\"a\" size=\"1280,720\"><widget name=\"t\" font=\"Regular\"/></screen>",
       "skin of a: widget 't': bad font 'Regular'"},
      {"<screen name=\"a\" size=\"1280,720\"><widget name=\"t\" foregroundColor=\"#1\"/></screen>",
       "skin of a: widget 't': bad foregroundColor '#1'"},
      {"<screen name=\"a\" position=\"left,0\"/>", "skin of a: bad position 'left,0'"},
      {"<screen name=\"a\"><widget position=\"0,0\"/></screen>",
       "skin of a: widget 1 has neither name nor source"},
      {"<screen name=\"a\"><widget name=\"t\"/><widget name=\"t\"/></screen>",
       "skin of a: widget 't' stands twice"},
      {"<screen name=\"a\"><button name=\"t\"/></screen>", "skin of a: unknown element <button>"},
      {"<window/>", "skin: no <screen> element"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto skin = parseSkin(c.text);
    ASSERT_FALSE(skin);
    EXPECT_EQ(skin.error().message, c.error);
  }
}

}  // namespace
