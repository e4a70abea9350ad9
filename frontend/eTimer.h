#pragma once
// A timer owned by the screen that made it; destroying it cancels it, so nothing fires on a
// closed screen.

#include <cstdint>
#include <functional>
#include <vector>

class eTimer {
 public:
  eTimer() = default;
  ~eTimer();
  eTimer(const eTimer&) = delete;
  eTimer& operator=(const eTimer&) = delete;

  // Called in order at every shot, from the loop. A callback may stop, re-arm or destroy the
  // timer; once it is destroyed, the later callbacks of that shot do not run.
  std::vector<std::function<void()>> callback;

  // Arms the timer `ms` front-end milliseconds from now; a running timer is re-armed. A timer
  // that is not single-shot fires every `ms` (at least 1) until stopped, keeping its rhythm.
  void start(int64_t ms, bool singleShot = false);
  void stop();
  bool isActive() const { return active_; }

  // --- used by MainLoop only ---
  // The shot due at `dueAt`: a repeating timer is armed for its next shot first.
  void fire(int64_t dueAt);
  // Orders timers due at the same instant: the one started (or re-armed) earlier fires first.
  uint64_t startSequence() const { return sequence_; }

 private:
  void arm(int64_t deadline);
  bool active_ = false;
  bool singleShot_ = true;
  int64_t interval_ = 0;
  uint64_t sequence_ = 0;
  bool* destroyedDuringShot_ = nullptr;
};
