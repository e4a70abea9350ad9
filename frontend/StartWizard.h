#pragma once
// The front end's first start: the first-start wizards of the plugins, by priority, one after
// the other, then the front end's own "Welcome" screen, whose OK ends the first start
// (config.misc.firstrun false, settings saved).

#include "frontend/Screen.h"

class StartWizard : public Screen {
 public:
  explicit StartWizard(Session& owner);

 private:
  void finish();
};

// Runs the first start when config.misc.firstrun is true, on top of what the session shows;
// does nothing otherwise. A wizard screen that cannot be made or opened is logged and skipped.
void runFirstStart(Session& session);
