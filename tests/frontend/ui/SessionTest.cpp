// Opening, showing and closing screens: the skin must fit the components, hooks run at the
// right moments, and a closed screen hands its result back and is destroyed only afterwards.
#include <gtest/gtest.h>

#include "frontend/ActionMap.h"
#include "frontend/Keys.h"
#include "frontend/Label.h"
#include "frontend/Log.h"
#include "frontend/MessageBox.h"
#include "tests/frontend/ui/UiFixture.h"

namespace {

TEST_F(UiTest, SkinAndComponentsMustNameTheSameWidgets) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> skinWidgets;
    std::initializer_list<const char*> registered;
    const char* error;
  };
  const Case cases[] = {
      {"registered but not in the skin",
       {"status"},
       {"status", "foo"},
       "Mismatch: widget 'foo' is registered but not in the skin"},
      {"in the skin but not registered",
       {"status", "bar"},
       {"status"},
       "Mismatch: skin widget 'bar' has no registered component"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> names(c.registered.begin(), c.registered.end());
    bool destroyed = false;
    auto opened =
        session->open<TestScreen>(skinWith("Mismatch", c.skinWidgets), [&](TestScreen& screen) {
          screen.destroyed = &destroyed;
          for (const auto& name : names) screen.add<Label>(name);
        });
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().message, c.error);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(session->current(), nullptr);
  }
}

TEST_F(UiTest, ActionMapsNeedNoPlaceInTheSkin) {
  auto opened = session->open<TestScreen>(skinWith("Fits", {"status"}), [](TestScreen& screen) {
    screen.add<Label>("status", "Ready");
    screen.add<ActionMap>("actions", std::vector<std::string>{"OkCancelActions"},
                          ActionMap::Actions{{"ok", [] {}}});
  });
  ASSERT_TRUE(opened) << opened.error().message;
  EXPECT_EQ(session->current(), opened.value());
  EXPECT_EQ(opened.value()->screenName(), "Fits");
}

TEST_F(UiTest, AMalformedSkinIsRefusedWithTheScreenNamed) {
  auto opened = session->open<TestScreen>(
      "<screen name=\"Broken\" size=\"1280,720\"><widget name=\"a\" size=\"12\"/></screen>",
      [](TestScreen& screen) { screen.add<Label>("a"); });
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().message, "Broken: skin of Broken: widget 'a': bad size '12'");
}

// Given a screen, when a child screen and then a message box open over it and close, then its
// onShow runs at its first show and again after each of them, and onLayoutFinish only once.
TEST_F(UiTest, OnShowRunsAtEveryShowAndLayoutFinishOnce) {
  std::vector<std::string> events;
  auto parent = session->open<TestScreen>(skinWith("Parent", {}), [&](TestScreen& screen) {
    screen.onLayoutFinish.push_back([&] { events.push_back("layout"); });
    screen.onShow.push_back([&] { events.push_back("show"); });
  });
  ASSERT_TRUE(parent);
  EXPECT_EQ(events, (std::vector<std::string>{"layout", "show"}));
  EXPECT_TRUE(parent.value()->shown());

  auto child = session->open<TestScreen>(skinWith("Child", {}));
  ASSERT_TRUE(child);
  EXPECT_FALSE(parent.value()->shown());
  child.value()->close();
  EXPECT_EQ(events, (std::vector<std::string>{"layout", "show", "show"}));

  auto box = session->open<MessageBox>(std::string("Sure?"), MessageBox::TYPE_YESNO);
  ASSERT_TRUE(box);
  session->keyPressed(Key::Ok);
  EXPECT_EQ(events, (std::vector<std::string>{"layout", "show", "show", "show"}));
  EXPECT_EQ(session->current(), parent.value());
}

// Given a screen whose action closes it with a result, then the opener's callback gets the
// result at once, the screen under it is shown, and the closed screen lives until the loop runs.
TEST_F(UiTest, CloseFromInsideAnActionDestroysTheScreenOnlyOnTheLoop) {
  int parentShows = 0;
  auto parent = session->open<TestScreen>(skinWith("Parent", {}), [&](TestScreen& screen) {
    screen.onShow.push_back([&] { ++parentShows; });
  });
  ASSERT_TRUE(parent);
  bool destroyed = false;
  std::optional<DialogResult> delivered;
  bool aliveAtCallback = false;
  auto child = session->openWithCallback<TestScreen>(
      [&](const DialogResult& result) {
        delivered = result;
        aliveAtCallback = !destroyed;
      },
      skinWith("Child", {"status"}),
      [&](TestScreen& screen) {
        screen.destroyed = &destroyed;
        screen.add<Label>("status", "open");
        screen.add<ActionMap>("actions", std::vector<std::string>{"OkCancelActions"},
                              ActionMap::Actions{{"ok", [&screen] {
                                                    screen.close(std::string("/media/usb/"));
                                                    // The screen is still whole after its own
                                                    // close.
                                                    screen.get<Label>("status").setText("closed");
                                                  }}});
      });
  ASSERT_TRUE(child);
  EXPECT_TRUE(session->keyPressed(Key::Ok));
  ASSERT_TRUE(delivered);
  EXPECT_EQ(std::get<std::string>(*delivered), "/media/usb/");
  EXPECT_TRUE(aliveAtCallback);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(session->current(), parent.value());
  EXPECT_EQ(parentShows, 2);
  settle();
  EXPECT_TRUE(destroyed);
}

TEST_F(UiTest, ClosingAScreenBelowTheTopLeavesTheTopAlone) {
  std::optional<DialogResult> delivered;
  auto bottom = session->openWithCallback<TestScreen>(
      [&](const DialogResult& result) { delivered = result; }, skinWith("Bottom", {}));
  ASSERT_TRUE(bottom);
  int topShows = 0;
  auto top = session->open<TestScreen>(skinWith("Top", {}), [&](TestScreen& screen) {
    screen.onShow.push_back([&] { ++topShows; });
  });
  ASSERT_TRUE(top);
  bottom.value()->close(true);
  ASSERT_TRUE(delivered);
  EXPECT_TRUE(std::get<bool>(*delivered));
  EXPECT_EQ(session->dialogs(), (std::vector<Screen*>{top.value()}));
  EXPECT_EQ(topShows, 1);
}

// A callback that opens the next screen (a chain of wizards) keeps the screen below covered.
TEST_F(UiTest, ACallbackThatOpensTheNextScreenKeepsTheOneBelowCovered) {
  int bottomShows = 0;
  auto bottom = session->open<TestScreen>(skinWith("Bottom", {}), [&](TestScreen& screen) {
    screen.onShow.push_back([&] { ++bottomShows; });
  });
  ASSERT_TRUE(bottom);
  Screen* next = nullptr;
  auto first = session->openWithCallback<TestScreen>(
      [&](const DialogResult&) {
        next = session->open<TestScreen>(skinWith("Second", {})).valueOr(nullptr);
      },
      skinWith("First", {}));
  ASSERT_TRUE(first);
  first.value()->close();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(session->current(), next);
  EXPECT_EQ(bottomShows, 1);
  next->close();
  EXPECT_EQ(bottomShows, 2);
}

// A screen that closes itself in its constructor never reaches the stack (it would stay there,
// covering the screen below, with nobody to close it).
TEST_F(UiTest, AScreenClosedBeforeItOpensIsRefused) {
  auto opened =
      session->open<TestScreen>(skinWith("Early", {}), [](TestScreen& screen) { screen.close(); });
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().message, "Early: closed before it was opened");
  EXPECT_EQ(session->current(), nullptr);
}

TEST_F(UiTest, AHookThatAsksForAMissingComponentIsLoggedAndTheScreenStays) {
  auto opened = session->open<TestScreen>(skinWith("Careless", {}), [](TestScreen& screen) {
    screen.onShow.push_back([&screen] { screen.get<Label>("nothere").setText("x"); });
  });
  ASSERT_TRUE(opened);
  EXPECT_EQ(session->current(), opened.value());
  ASSERT_FALSE(frontendLogLines().empty());
  EXPECT_EQ(frontendLogLines().back(), "Careless: no component 'nothere' of that kind");
}

}  // namespace
