#pragma once
// Runs the loop until `done` holds or `limitMs` of front-end time have passed; true when done.
// With a child running, a virtual clock follows the real one, so this waits for the child.

#include <cstdint>
#include <functional>

#include "frontend/MainLoop.h"

inline bool runUntil(const std::function<bool()>& done, int64_t limitMs = 10000) {
  MainLoop& loop = MainLoop::instance();
  int64_t end = loop.now() + limitMs;
  while (!done() && loop.now() < end) loop.runFor(5);
  return done();
}
