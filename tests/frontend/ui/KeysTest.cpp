// Keys reach the topmost screen only: its focused list first, then the action map with the
// lowest priority number that binds the key's action in one of its contexts.
#include <gtest/gtest.h>

#include "frontend/ActionMap.h"
#include "frontend/Keys.h"
#include "frontend/Label.h"
#include "frontend/MenuList.h"
#include "tests/frontend/ui/UiFixture.h"

namespace {

TEST(KeyNames, EveryKeyHasANameThatReadsBack) {
  for (int k = 0; k <= static_cast<int>(Key::Digit9); ++k) {
    Key key = static_cast<Key>(k);
    auto back = keyFromName(keyName(key));
    ASSERT_TRUE(back) << keyName(key);
    EXPECT_EQ(*back, key);
  }
  EXPECT_FALSE(keyFromName("ok"));
  EXPECT_FALSE(keyFromName("F1"));
}

// Three maps on one screen: "setup" (SetupActions, prio -2), "colours" (ColorActions and
// DirectionActions, prio 0) and "teletext" (InfobarTeletextActions, prio 1, and a second binding
// of "green" through ColorActions that the lower number shadows).
TEST_F(UiTest, KeysGoThroughContextsToTheMapWithTheLowestPriority) {
  std::string fired;
  auto record = [&](std::string what) { return [&fired, what] { fired = what; }; };
  auto opened = session->open<TestScreen>(skinWith("Keys", {}), [&](TestScreen& screen) {
    screen.add<ActionMap>("teletext",
                          std::vector<std::string>{"ColorActions", "InfobarTeletextActions"},
                          ActionMap::Actions{{"green", record("teletext.green")},
                                             {"startTeletext", record("teletext.text")}},
                          1);
    screen.add<ActionMap>("colours", std::vector<std::string>{"ColorActions", "DirectionActions"},
                          ActionMap::Actions{{"red", record("colours.red")},
                                             {"green", record("colours.green")},
                                             {"left", record("colours.left")}},
                          0);
    screen.add<ActionMap>("setup", std::vector<std::string>{"SetupActions"},
                          ActionMap::Actions{{"save", record("setup.save")},
                                             {"cancel", record("setup.cancel")},
                                             {"ok", record("setup.ok")}},
                          -2);
  });
  ASSERT_TRUE(opened);
  struct Case {
    Key key;
    const char* fired;  // "" when nothing takes the key
  };
  const Case cases[] = {
      {Key::Green, "setup.save"},    // SetupActions binds GREEN as "save", and -2 comes first
      {Key::Exit, "setup.cancel"},   //
      {Key::Red, "colours.red"},     //
      {Key::Left, "colours.left"},   // DirectionActions; setup has no "left" action
      {Key::Text, "teletext.text"},  //
      {Key::Yellow, ""},             // "yellow" is bound by no map
      {Key::Digit5, ""},             // no map has NumberActions
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(keyName(c.key));
    fired.clear();
    EXPECT_EQ(session->keyPressed(c.key), std::string(c.fired) != "");
    EXPECT_EQ(fired, c.fired);
  }

  // A disabled map lets the key through to the next one.
  opened.value()->get<ActionMap>("setup").setEnabled(false);
  fired.clear();
  session->keyPressed(Key::Green);
  EXPECT_EQ(fired, "colours.green");
}

TEST_F(UiTest, OnATieTheMapRegisteredFirstTakesTheKey) {
  std::string fired;
  auto opened = session->open<TestScreen>(skinWith("Tie", {}), [&](TestScreen& screen) {
    screen.add<ActionMap>("first", std::vector<std::string>{"OkCancelActions"},
                          ActionMap::Actions{{"ok", [&] { fired = "first"; }}});
    screen.add<ActionMap>("second", std::vector<std::string>{"OkCancelActions"},
                          ActionMap::Actions{{"ok", [&] { fired = "second"; }}});
  });
  ASSERT_TRUE(opened);
  session->keyPressed(Key::Ok);
  EXPECT_EQ(fired, "first");
}

TEST_F(UiTest, OnlyTheTopScreenGetsKeys) {
  int bottomOk = 0;
  int topOk = 0;
  auto bottom = session->open<TestScreen>(skinWith("Bottom", {}), [&](TestScreen& screen) {
    screen.add<ActionMap>("actions", std::vector<std::string>{"OkCancelActions"},
                          ActionMap::Actions{{"ok", [&] { ++bottomOk; }}});
  });
  auto top = session->open<TestScreen>(skinWith("Top", {}), [&](TestScreen& screen) {
    screen.add<ActionMap>(
        "actions", std::vector<std::string>{"OkCancelActions"},
        ActionMap::Actions{{"ok", [&] { ++topOk; }}, {"cancel", [&screen] { screen.close(); }}});
  });
  ASSERT_TRUE(bottom && top);
  session->keyPressed(Key::Ok);
  EXPECT_EQ(topOk, 1);
  EXPECT_EQ(bottomOk, 0);
  // Once the top one closed, the next key goes to the screen below.
  session->keyPressed(Key::Exit);
  session->keyPressed(Key::Ok);
  EXPECT_EQ(topOk, 1);
  EXPECT_EQ(bottomOk, 1);
}

// Given a screen with a menu list and an "up"/"down" action, when the user presses DOWN, then
// the list's cursor moves and the screen's own action runs as well, seeing the moved cursor.
TEST_F(UiTest, AFocusedListMovesAndTheScreensActionStillRuns) {
  std::vector<int> seen;
  auto opened =
      session->open<TestScreen>(skinWith("List", {"list", "info"}), [&](TestScreen& screen) {
        screen.add<MenuList>("list", std::vector<std::string>{"usb", "hdd", "net"});
        screen.add<Label>("info");
        screen.add<ActionMap>(
            "actions", std::vector<std::string>{"DirectionActions"},
            ActionMap::Actions{
                {"down", [&] { seen.push_back(screen.get<MenuList>("list").getSelectionIndex()); }},
                {"up", [&] { seen.push_back(screen.get<MenuList>("list").getSelectionIndex()); }}});
      });
  ASSERT_TRUE(opened);
  auto& list = opened.value()->get<MenuList>("list");
  session->keyPressed(Key::Down);
  session->keyPressed(Key::Down);
  session->keyPressed(Key::Down);  // the last row: the cursor stays, the action runs
  session->keyPressed(Key::Up);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 1}));
  EXPECT_EQ(list.getCurrentSelection(), "hdd");

  // A hidden list is not focused: the keys only reach the actions.
  list.hide();
  session->keyPressed(Key::Up);
  EXPECT_EQ(list.getSelectionIndex(), 1);
}

TEST_F(UiTest, AScreenWithoutInputTakesNoKey) {
  int ok = 0;
  auto opened = session->open<TestScreen>(skinWith("Deaf", {"list"}), [&](TestScreen& screen) {
    screen.add<MenuList>("list", std::vector<std::string>{"a", "b"});
    screen.add<ActionMap>("actions", std::vector<std::string>{"OkCancelActions"},
                          ActionMap::Actions{{"ok", [&] { ++ok; }}});
    screen.setInputEnabled(false);
  });
  ASSERT_TRUE(opened);
  EXPECT_FALSE(session->keyPressed(Key::Ok));
  EXPECT_FALSE(session->keyPressed(Key::Down));
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(opened.value()->get<MenuList>("list").getSelectionIndex(), 0);
}

}  // namespace
