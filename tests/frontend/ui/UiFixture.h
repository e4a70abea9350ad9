#pragma once
// What the front end's screen tests share: a session on a manual clock and a screen whose skin
// and components a test chooses.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/MainLoop.h"
#include "frontend/Screen.h"
#include "frontend/Session.h"

// A screen whose constructor runs `build` to register what the test needs.
class TestScreen : public Screen {
 public:
  TestScreen(Session& owner, std::string skin, std::function<void(TestScreen&)> build = {})
      : Screen(owner, std::move(skin)) {
    if (build) build(*this);
  }
  ~TestScreen() override {
    if (destroyed) *destroyed = true;
  }
  bool* destroyed = nullptr;
};

// A 1280x720 screen named `name` with a Label-sized <widget> for each name in `widgets`.
inline std::string skinWith(const std::string& name, std::initializer_list<const char*> widgets) {
  std::string skin =
      "<screen name=\"" + name + "\" position=\"0,0\" size=\"1280,720\" flags=\"wfNoBorder\">";
  int y = 10;
  for (const char* widget : widgets) {
    skin += "<widget name=\"" + std::string(widget) + "\" position=\"10," + std::to_string(y) +
            "\" size=\"600,40\" font=\"Regular;20\"/>";
    y += 50;
  }
  return skin + "</screen>";
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { MainLoop::instance().setClock(ClockMode::Manual); }
  void TearDown() override {
    session.reset();
    MainLoop::instance().processPending();
  }
  // Lets the loop run what close() posted (destroying the closed screens).
  void settle() { MainLoop::instance().processPending(); }

  std::unique_ptr<Session> session = std::make_unique<Session>();
};
