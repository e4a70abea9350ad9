#pragma once
// The front end's one thread and its one event loop.
//
// Everything the plugin does runs on this loop: key presses, timer shots, the callbacks of child
// processes that front-end components start (the package manager, the network restart). Timers
// fire only from the loop, never from a signal or another thread. A plugin's own system() and
// popen() calls block the loop, as they do on a receiver.
//
// Time is the loop's own clock, in milliseconds. Three ways to run it:
//  - Real: the clock follows the monotonic clock, times a scale (a person at the keyboard uses 1;
//    a demo may run faster).
//  - Virtual: for scenarios. While the loop would only wait for a timer, the clock jumps straight
//    to that timer's deadline; while a child process runs or input is pending, it follows the
//    monotonic clock times the scale. A 35 s countdown thus costs no wall time.
//  - Manual: for unit tests. The clock moves only through advance(); nothing waits.
// Timers due at the same instant fire in a fixed order: earlier deadline first, then the one
// started earlier.

#include <sys/types.h>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class eTimer;

enum class ClockMode { Real, Virtual, Manual };

// The environment variable that carries the time scale to the box's own programs, so that a
// network restart that "reports after 5000 ms" waits 5000 ms of front-end time.
inline constexpr const char* kTimeScaleVariable = "E2_TIME_SCALE";

class MainLoop {
 public:
  static MainLoop& instance();

  void setClock(ClockMode mode, double scale = 1.0);
  ClockMode clockMode() const;
  double timeScale() const;
  int64_t now() const;  // front-end milliseconds since the loop was made

  // Runs until quit(); returns the code given to quit() (and clears it, so the loop can run
  // again). With a Virtual or Manual clock, a loop left with nothing that could ever happen (no
  // work, timer, child or watched input) logs it and returns -1 instead of hanging.
  int run();
  void quit(int code);
  bool quitting() const;
  // Runs the loop for `ms` of front-end time (any clock mode), then returns; returns early when
  // quit() was called.
  void runFor(int64_t ms);
  // Processes what is due now without advancing a Virtual or Manual clock.
  void processPending();
  // Manual clock only: moves the clock on by `ms`, firing every timer that falls due on the way,
  // in order, each at its own deadline.
  void advance(int64_t ms);

  // Work to run on the loop soon (after the current callback returns); used to close screens and
  // deliver results outside the caller's stack.
  void post(std::function<void()> work);

  // Input: `fd` readable calls `onReadable` on the loop. Used by the terminal and the scenario.
  void watchReadable(int fd, std::function<void()> onReadable);
  void unwatch(int fd);

  // --- used by eTimer only ---
  void addTimer(eTimer* timer, int64_t deadline);
  void removeTimer(eTimer* timer);

 private:
  MainLoop();
  // Child processes of the front end: while one runs, a Virtual clock follows the real one. A
  // poller runs at every turn (a child watched without a pidfd), and the loop then never waits
  // longer than a few milliseconds.
  void childStarted();
  void childEnded();
  int addPoller(std::function<void()> poll);
  void removePoller(int id);
  void runPosted(bool& didWork);
  void fireDue(bool& didWork);
  void pollInput(int timeoutMs, bool& didWork);
  void wait(int64_t until, bool forever);
  struct State;
  std::unique_ptr<State> state_;
  friend class ChildProcess;
};
