// Message boxes: answers from keys, a visible countdown that answers the default on expiry, and
// a box that takes no input.
#include <gtest/gtest.h>

#include "frontend/Keys.h"
#include "frontend/MessageBox.h"
#include "tests/frontend/ui/UiFixture.h"

namespace {

class MessageBoxTest : public UiTest {
 protected:
  MessageBox* open(MessageBox::Type type, MessageBox::Options options = {}) {
    answer.reset();
    auto box = session->openWithCallback<MessageBox>(
        [this](const DialogResult& result) { answer = std::get<bool>(result); },
        std::string("Restore the backup now?"), type, options);
    EXPECT_TRUE(box);
    return box ? box.value() : nullptr;
  }
  std::optional<bool> answer;
};

TEST_F(MessageBoxTest, KeysGiveTheAnswers) {
  struct Case {
    MessageBox::Type type;
    bool preselected;
    std::vector<Key> keys;
    bool expected;
  };
  const Case cases[] = {
      {MessageBox::TYPE_YESNO, true, {Key::Ok}, true},
      {MessageBox::TYPE_YESNO, false, {Key::Ok}, false},
      {MessageBox::TYPE_YESNO, true, {Key::Down, Key::Ok}, false},
      {MessageBox::TYPE_YESNO, false, {Key::Up, Key::Ok}, true},
      {MessageBox::TYPE_YESNO, true, {Key::Exit}, false},
      {MessageBox::TYPE_INFO, true, {Key::Ok}, true},
      {MessageBox::TYPE_ERROR, false, {Key::Ok}, true},
      {MessageBox::TYPE_ERROR, true, {Key::Exit}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.preselected ? " yes" : " no") + " " +
                 keyName(c.keys.front()));
    open(c.type, {.defaultAnswer = c.preselected});
    for (Key key : c.keys) session->keyPressed(key);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, c.expected);
    EXPECT_EQ(session->current(), nullptr);
  }
}

// Given a yes/no box with a 3 s timeout, then it counts down once a second in its title and
// answers its default at 3000 ms, not at 2999 ms.
TEST_F(MessageBoxTest, TheTimeoutAnswersTheDefaultOnTheDeadline) {
  for (bool preselected : {true, false}) {
    SCOPED_TRACE(preselected);
    MessageBox* box = open(MessageBox::TYPE_YESNO, {.timeout = 3, .defaultAnswer = preselected});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTitle(), "Question (3)");
    MainLoop::instance().advance(1000);
    EXPECT_EQ(box->secondsLeft(), 2);
    EXPECT_EQ(box->getTitle(), "Question (2)");
    MainLoop::instance().advance(1999);
    EXPECT_EQ(box->getTitle(), "Question (1)");
    EXPECT_FALSE(answer);
    MainLoop::instance().advance(1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, preselected);
    EXPECT_EQ(session->current(), nullptr);
    settle();
  }
}

TEST_F(MessageBoxTest, TheCountdownKeepsTheCallersTitle) {
  MessageBox* box = open(MessageBox::TYPE_YESNO, {.timeout = 30});
  ASSERT_NE(box, nullptr);
  box->setTitle("Tolvane updates wizard");
  EXPECT_EQ(box->getTitle(), "Tolvane updates wizard (30)");
  MainLoop::instance().advance(1000);
  EXPECT_EQ(box->getTitle(), "Tolvane updates wizard (29)");
  session->keyPressed(Key::Down);  // choosing stops the count; the title stays the caller's
  EXPECT_EQ(box->getTitle(), "Tolvane updates wizard");
}

TEST_F(MessageBoxTest, AnInfoBoxClosesOnItsTimeout) {
  open(MessageBox::TYPE_INFO, {.timeout = 1, .enable_input = false});
  MainLoop::instance().advance(999);
  EXPECT_FALSE(answer);
  MainLoop::instance().advance(1);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(*answer);
}

TEST_F(MessageBoxTest, MovingTheSelectionStopsTheCountdown) {
  MessageBox* box = open(MessageBox::TYPE_YESNO, {.timeout = 2, .defaultAnswer = false});
  ASSERT_NE(box, nullptr);
  session->keyPressed(Key::Up);  // to "Yes"
  EXPECT_EQ(box->getTitle(), "Question");
  MainLoop::instance().advance(5000);
  EXPECT_FALSE(answer);
  session->keyPressed(Key::Ok);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(*answer);
}

TEST_F(MessageBoxTest, WithoutInputEveryKeyIsIgnoredUntilTheTimeout) {
  MessageBox* box =
      open(MessageBox::TYPE_YESNO, {.timeout = 2, .defaultAnswer = false, .enable_input = false});
  ASSERT_NE(box, nullptr);
  for (Key key : {Key::Up, Key::Ok, Key::Exit, Key::Green}) EXPECT_FALSE(session->keyPressed(key));
  EXPECT_FALSE(answer);
  EXPECT_EQ(box->secondsLeft(), 2);
  MainLoop::instance().advance(2000);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(*answer);
}

// A closed box's countdown dies with it: nothing fires on a destroyed box.
TEST_F(MessageBoxTest, AnAnsweredBoxCountsNoFurther) {
  int answers = 0;
  auto box = session->openWithCallback<MessageBox>([&](const DialogResult&) { ++answers; },
                                                   std::string("Reboot?"), MessageBox::TYPE_YESNO,
                                                   MessageBox::Options{.timeout = 2});
  ASSERT_TRUE(box);
  session->keyPressed(Key::Ok);
  settle();
  MainLoop::instance().advance(5000);
  EXPECT_EQ(answers, 1);
}

}  // namespace
