#pragma once
// Opens a screen class that a stand-in module exports, as its callers do, and records how it
// closed.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/MainLoop.h"
#include "frontend/Module.h"
#include "frontend/Session.h"

struct ExportedScreen {
  Screen* screen = nullptr;
  std::optional<DialogResult> closedWith;  // set when the screen handed back its result
};

// The factory `name` of `module`, made with `arguments` and opened on `session`; the test fails
// when the module, the export or the skin is not right.
inline void openExported(Session& session, const std::string& module, const std::string& name,
                         const ScreenArguments& arguments, ExportedScreen& opened) {
  auto imported = importModule(module);
  ASSERT_TRUE(imported) << imported.error().message;
  auto factory = imported.value()->get<ScreenFactory>(name);
  ASSERT_TRUE(factory) << factory.error().message;
  auto shown =
      session.openScreen(factory.value()(session, arguments),
                         [&opened](const DialogResult& result) { opened.closedWith = result; });
  ASSERT_TRUE(shown) << shown.error().message;
  opened.screen = shown.value();
  ASSERT_EQ(session.current(), opened.screen);
}
