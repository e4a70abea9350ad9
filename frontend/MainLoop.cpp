#include "frontend/MainLoop.h"

#include <poll.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <unordered_map>
#include <utility>

#include "frontend/Log.h"
#include "frontend/eTimer.h"

namespace {

using Monotonic = std::chrono::steady_clock;
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
// A loop turn that keeps finding work (a callback that posts itself forever) is cut off here, so
// processPending() always returns.
constexpr int kMaxRoundsPerPending = 100000;
// How long the loop may sleep while a child is only watched by polling.
constexpr int kPollerIntervalMs = 5;

}  // namespace

struct MainLoop::State {
  ClockMode mode = ClockMode::Real;
  double scale = 1.0;
  // now() = anchorTime + (monotonic - anchorMonotonic) * scale, for Real and Virtual clocks;
  // anchorTime alone for a Manual one.
  int64_t anchorTime = 0;
  Monotonic::time_point anchorMonotonic = Monotonic::now();

  // Ordered by deadline, then by start sequence.
  std::map<std::pair<int64_t, uint64_t>, eTimer*> timers;
  std::unordered_map<eTimer*, std::pair<int64_t, uint64_t>> timerKeys;

  std::deque<std::function<void()>> posted;
  std::map<int, std::shared_ptr<std::function<void()>>> watches;
  std::map<int, std::shared_ptr<std::function<void()>>> pollers;
  int nextPollerId = 0;
  int runningChildren = 0;

  bool quitting = false;
  int quitCode = 0;

  int64_t nextDeadline() const { return timers.empty() ? kNever : timers.begin()->first.first; }
};

MainLoop& MainLoop::instance() {
  // Never destroyed: timers and child processes held by statics unregister at exit.
  static MainLoop* loop = new MainLoop;
  return *loop;
}

MainLoop::MainLoop() : state_(std::make_unique<State>()) {
  // A front end started from a program that ignores SIGCHLD would inherit that, and system()
  // would then report every command as failed: children are reaped by their own waiters.
  std::signal(SIGCHLD, SIG_DFL);
  setClock(ClockMode::Real, 1.0);
}

void MainLoop::setClock(ClockMode mode, double scale) {
  State& s = *state_;
  s.anchorTime = now();
  s.anchorMonotonic = Monotonic::now();
  s.mode = mode;
  s.scale = scale > 0 ? scale : 1.0;
  // Plain decimal ("1000", "0.5"), never an exponent, so a shell script can read it.
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", s.scale);
  std::string scaleText = text;
  scaleText.erase(scaleText.find_last_not_of('0') + 1);
  if (scaleText.back() == '.') scaleText.pop_back();
  ::setenv(kTimeScaleVariable, scaleText.c_str(), 1);
}

ClockMode MainLoop::clockMode() const {
  return state_->mode;
}
double MainLoop::timeScale() const {
  return state_->scale;
}

int64_t MainLoop::now() const {
  const State& s = *state_;
  if (s.mode == ClockMode::Manual) return s.anchorTime;
  std::chrono::duration<double, std::milli> passed = Monotonic::now() - s.anchorMonotonic;
  return s.anchorTime + static_cast<int64_t>(std::floor(passed.count() * s.scale));
}

void MainLoop::quit(int code) {
  state_->quitting = true;
  state_->quitCode = code;
}

bool MainLoop::quitting() const {
  return state_->quitting;
}

void MainLoop::post(std::function<void()> work) {
  state_->posted.push_back(std::move(work));
}

void MainLoop::watchReadable(int fd, std::function<void()> onReadable) {
  state_->watches[fd] = std::make_shared<std::function<void()>>(std::move(onReadable));
}

void MainLoop::unwatch(int fd) {
  state_->watches.erase(fd);
}

void MainLoop::addTimer(eTimer* timer, int64_t deadline) {
  removeTimer(timer);
  std::pair<int64_t, uint64_t> key{deadline, timer->startSequence()};
  state_->timers[key] = timer;
  state_->timerKeys[timer] = key;
}

void MainLoop::removeTimer(eTimer* timer) {
  auto it = state_->timerKeys.find(timer);
  if (it == state_->timerKeys.end()) return;
  state_->timers.erase(it->second);
  state_->timerKeys.erase(it);
}

void MainLoop::childStarted() {
  ++state_->runningChildren;
}
void MainLoop::childEnded() {
  --state_->runningChildren;
}

int MainLoop::addPoller(std::function<void()> poll) {
  int id = ++state_->nextPollerId;
  state_->pollers[id] = std::make_shared<std::function<void()>>(std::move(poll));
  return id;
}

void MainLoop::removePoller(int id) {
  state_->pollers.erase(id);
}

void MainLoop::runPosted(bool& didWork) {
  // Work posted by this work runs in the next round, after what is due now.
  std::deque<std::function<void()>> work;
  work.swap(state_->posted);
  for (auto& item : work) {
    didWork = true;
    if (item) item();
  }
}

void MainLoop::fireDue(bool& didWork) {
  State& s = *state_;
  while (!s.quitting && !s.timers.empty() && s.nextDeadline() <= now()) {
    auto first = s.timers.begin();
    int64_t deadline = first->first.first;
    eTimer* timer = first->second;
    s.timerKeys.erase(timer);
    s.timers.erase(first);
    didWork = true;
    timer->fire(deadline);
    runPosted(didWork);
  }
}

void MainLoop::pollInput(int timeoutMs, bool& didWork) {
  State& s = *state_;
  for (auto& [id, poller] : std::map(s.pollers)) {
    if (s.pollers.count(id)) (*poller)();
  }
  if (!s.pollers.empty() && (timeoutMs < 0 || timeoutMs > kPollerIntervalMs)) {
    timeoutMs = kPollerIntervalMs;
  }
  std::vector<pollfd> fds;
  std::vector<std::shared_ptr<std::function<void()>>> handlers;
  for (auto& [fd, handler] : s.watches) {
    fds.push_back(pollfd{fd, POLLIN, 0});
    handlers.push_back(handler);
  }
  int ready = ::poll(fds.data(), fds.size(), timeoutMs);
  if (ready <= 0) return;  // a timeout, or a signal (EINTR): the next turn looks again
  for (size_t i = 0; i < fds.size() && !s.quitting; ++i) {
    if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
    // An earlier handler of this round may have unwatched or replaced this fd.
    auto it = s.watches.find(fds[i].fd);
    if (it == s.watches.end() || it->second != handlers[i]) continue;
    if (fds[i].revents & POLLNVAL) {
      frontendLog("main loop: watched fd " + std::to_string(fds[i].fd) + " is not open");
      s.watches.erase(it);
      continue;
    }
    didWork = true;
    (*handlers[i])();
  }
}

void MainLoop::processPending() {
  for (int round = 0; round < kMaxRoundsPerPending && !state_->quitting; ++round) {
    bool didWork = false;
    runPosted(didWork);
    fireDue(didWork);
    pollInput(0, didWork);
    if (!didWork) return;
  }
}

// Waits for input until front-end time `until` (or without end), letting a Virtual clock jump
// there when nothing real can happen first.
void MainLoop::wait(int64_t until, bool forever) {
  State& s = *state_;
  int64_t t = now();
  bool realWait = s.mode == ClockMode::Real || s.runningChildren > 0 || !s.pollers.empty();
  if (!realWait && !forever) {
    s.anchorTime = std::max(t, until);
    s.anchorMonotonic = Monotonic::now();
    return;
  }
  int timeoutMs = -1;
  if (!forever && realWait) {
    double real = static_cast<double>(until - t) / s.scale;
    timeoutMs = static_cast<int>(std::clamp(std::ceil(real), 0.0, 60000.0));
  }
  bool didWork = false;
  pollInput(timeoutMs, didWork);
}

void MainLoop::runFor(int64_t ms) {
  State& s = *state_;
  if (s.mode == ClockMode::Manual) {
    advance(ms);
    return;
  }
  int64_t target = now() + std::max<int64_t>(ms, 0);
  while (!s.quitting) {
    processPending();
    if (s.quitting || now() >= target) return;
    wait(std::min(s.nextDeadline(), target), false);
  }
}

int MainLoop::run() {
  State& s = *state_;
  while (!s.quitting) {
    processPending();
    if (s.quitting) break;
    bool idle = s.posted.empty() && s.timers.empty() && s.runningChildren == 0 &&
                s.pollers.empty() && s.watches.empty();
    if (s.mode == ClockMode::Manual || (s.mode == ClockMode::Virtual && idle)) {
      if (!s.posted.empty()) continue;
      frontendLog(s.mode == ClockMode::Manual ? "main loop: the manual clock waits for advance()"
                                              : "main loop: nothing left to wait for");
      return -1;
    }
    if (!s.posted.empty()) continue;
    int64_t next = s.nextDeadline();
    wait(next, next == kNever);
  }
  s.quitting = false;
  return s.quitCode;
}

void MainLoop::advance(int64_t ms) {
  State& s = *state_;
  if (s.mode != ClockMode::Manual) {
    frontendLog("main loop: advance() needs the manual clock; running the loop instead");
    runFor(ms);
    return;
  }
  int64_t target = s.anchorTime + std::max<int64_t>(ms, 0);
  processPending();
  while (!s.quitting && s.nextDeadline() <= target) {
    s.anchorTime = std::max(s.anchorTime, s.nextDeadline());
    processPending();
  }
  if (!s.quitting) s.anchorTime = target;
  processPending();
}
