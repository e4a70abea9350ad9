#include "frontend/eTimer.h"

#include <algorithm>

#include "frontend/MainLoop.h"

namespace {
uint64_t nextSequence = 0;
}

eTimer::~eTimer() {
  if (destroyedDuringShot_) *destroyedDuringShot_ = true;
  stop();
}

void eTimer::arm(int64_t deadline) {
  sequence_ = ++nextSequence;
  active_ = true;
  MainLoop::instance().addTimer(this, deadline);
}

void eTimer::start(int64_t ms, bool singleShot) {
  stop();
  singleShot_ = singleShot;
  interval_ = std::max<int64_t>(ms, 0);
  arm(MainLoop::instance().now() + interval_);
}

void eTimer::stop() {
  if (!active_) return;
  active_ = false;
  MainLoop::instance().removeTimer(this);
}

void eTimer::fire(int64_t dueAt) {
  if (singleShot_) {
    active_ = false;
  } else {
    arm(dueAt + std::max<int64_t>(interval_, 1));
  }
  // A callback may destroy this timer (and the screen that owns it): work on a copy, and stop
  // at once when that happens.
  bool destroyed = false;
  bool* outer = destroyedDuringShot_;
  destroyedDuringShot_ = &destroyed;
  std::vector<std::function<void()>> callbacks = callback;
  for (auto& call : callbacks) {
    if (call) call();
    if (destroyed) {
      if (outer) *outer = true;
      return;
    }
  }
  destroyedDuringShot_ = outer;
}
