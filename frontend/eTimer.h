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

  // Called in order at every shot, from the loop.
  std::vector<std::function<void()>> callback;

  // Arms the timer `ms` front-end milliseconds from now; a running timer is re-armed. A timer
  // that is not single-shot fires every `ms` until stopped.
  void start(int64_t ms, bool singleShot = false);
  void stop();
  bool isActive() const { return active_; }

  // --- used by MainLoop only ---
  void fire();
  int64_t interval() const { return interval_; }
  bool singleShot() const { return singleShot_; }
  uint64_t startSequence() const { return sequence_; }

 private:
  bool active_ = false;
  bool singleShot_ = true;
  int64_t interval_ = 0;
  uint64_t sequence_ = 0;
};
