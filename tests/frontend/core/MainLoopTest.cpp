/*
 * Pins down how the main loop orders timers, posted work, watched descriptors and quitting under
 * its manual, virtual and real clocks. The tests share one loop instance, so each picks its clock
 * before anything else. Callbacks record times or names in local variables, which are compared
 * with the expected order once the loop has returned.
 */
#include "frontend/MainLoop.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frontend/eTimer.h"

namespace {

class ManualClock : public ::testing::Test {
 protected:
  void SetUp() override { loop.setClock(ClockMode::Manual); }
  MainLoop& loop = MainLoop::instance();
};

TEST_F(ManualClock, SingleShotFiresAtItsDeadlineAndNotBefore) {
  eTimer timer;
  std::vector<int64_t> shots;
  timer.callback.push_back([&] { shots.push_back(loop.now()); });
  int64_t start = loop.now();
  timer.start(50, true);

  // 49 of the 50 ms pass, so the timer must still be armed; the single millisecond after it
  // reaches the deadline exactly.
  loop.advance(49);
  EXPECT_TRUE(shots.empty());
  EXPECT_TRUE(timer.isActive());
  loop.advance(1);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0], start + 50);
  EXPECT_FALSE(timer.isActive());
  loop.advance(1000);
  EXPECT_EQ(shots.size(), 1u);
}

TEST_F(ManualClock, TimersDueTogetherFireByDeadlineThenByStart) {
  std::vector<std::string> order;
  eTimer a, b, c, d;
  a.callback.push_back([&] { order.push_back("a"); });
  b.callback.push_back([&] { order.push_back("b"); });
  c.callback.push_back([&] { order.push_back("c"); });
  d.callback.push_back([&] { order.push_back("d"); });
  b.start(100, true);  // due at 100, started first
  loop.advance(40);
  d.start(60, true);  // due at 100 too, started later
  a.start(59, true);  // due at 99: earlier deadline, started later still
  c.start(60, true);  // due at 100, started last
  // One step past all deadlines: each still fires in order, not in start order.
  loop.advance(200);
  // Only a is due at 99. The other three share the deadline 100 and fall back to the order of
  // their starts: b at 0, then d and c at 40.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "d", "c"}));
}

TEST_F(ManualClock, RestartRearmsAndStopCancels) {
  eTimer timer;
  int shots = 0;
  timer.callback.push_back([&] { ++shots; });
  timer.start(50, true);
  loop.advance(40);
  timer.start(50, true);  // now due 90 ms after the first start
  // This is 89 ms after the first start: past the old deadline of 50 and one short of the new one
  // at 90. A shot here would mean that the restart left the old deadline in place.
  loop.advance(49);
  EXPECT_EQ(shots, 0);
  loop.advance(1);
  EXPECT_EQ(shots, 1);

  timer.start(50, true);
  timer.stop();
  EXPECT_FALSE(timer.isActive());
  loop.advance(100);
  EXPECT_EQ(shots, 1);
}

TEST_F(ManualClock, DestroyingATimerCancelsIt) {
  int shots = 0;
  auto timer = std::make_unique<eTimer>();
  timer->callback.push_back([&] { ++shots; });
  timer->start(10, true);
  // Destruction has to take the timer out of the loop, or the advance below would call into a
  // freed object.
  timer.reset();
  loop.advance(100);
  EXPECT_EQ(shots, 0);
}

TEST_F(ManualClock, RepeatingTimerKeepsItsRhythmUntilStopped) {
  eTimer timer;
  std::vector<int64_t> shots;
  int64_t start = loop.now();
  timer.callback.push_back([&] {
    shots.push_back(loop.now() - start);
    // Stopping from inside the callback must hold: the fourth shot comes at 400, and the 950 ms
    // that still follow add no other.
    if (shots.size() == 4) timer.stop();
  });
  timer.start(100);
  // One step crosses three deadlines, and each callback sees now() at its own deadline, not at the
  // end of the step.
  loop.advance(350);
  EXPECT_EQ(shots, (std::vector<int64_t>{100, 200, 300}));
  EXPECT_TRUE(timer.isActive());
  loop.advance(1000);
  EXPECT_EQ(shots, (std::vector<int64_t>{100, 200, 300, 400}));
  EXPECT_FALSE(timer.isActive());
}

TEST_F(ManualClock, CallbackMayDestroyItsOwnTimer) {
  auto timer = std::make_unique<eTimer>();
  std::vector<std::string> calls;
  timer->callback.push_back([&] {
    calls.push_back("first");
    // This frees the timer while its callback list is being walked. The loop must not touch the
    // timer or the list afterwards, so "second" is not called.
    timer.reset();
  });
  timer->callback.push_back([&] { calls.push_back("second"); });
  timer->start(10);
  loop.advance(100);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(ManualClock, PostedWorkRunsAfterTheCallbackAndBeforeTheNextTimer) {
  std::vector<std::string> order;
  eTimer first, second;
  first.callback.push_back([&] {
    // Posting only queues the work, so "first" is recorded before "posted". The queue is then
    // emptied before the second timer, although that one is due at the same moment.
    loop.post([&] { order.push_back("posted"); });
    order.push_back("first");
  });
  second.callback.push_back([&] { order.push_back("second"); });
  first.start(10, true);
  second.start(10, true);
  loop.advance(10);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "posted", "second"}));

  order.clear();
  loop.post([&] { order.push_back("soon"); });
  EXPECT_TRUE(order.empty());
  // Outside a callback the work waits as well, until the loop is asked to run it; no time has to
  // pass.
  loop.processPending();
  EXPECT_EQ(order, std::vector<std::string>{"soon"});
}

TEST_F(ManualClock, RunStopsAtQuitWithItsCode) {
  eTimer timer;
  timer.callback.push_back([&] { loop.quit(7); });
  timer.start(0, true);
  EXPECT_EQ(loop.run(), 7);
  // The quit request is used up by the time run returns, so the shared loop can be run again.
  EXPECT_FALSE(loop.quitting());
}

TEST(VirtualClock, JumpsOverTimerWaitsWithoutWallTime) {
  MainLoop& loop = MainLoop::instance();
  loop.setClock(ClockMode::Virtual);
  eTimer countdown;
  int seconds = 0;
  countdown.callback.push_back([&] {
    // 35 shots, 1000 ms apart, make 35000 ms of loop time; the check below allows five seconds of
    // wall time for them.
    if (++seconds == 35) loop.quit(0);
  });
  int64_t start = loop.now();
  auto wallStart = std::chrono::steady_clock::now();
  countdown.start(1000);
  EXPECT_EQ(loop.run(), 0);
  EXPECT_EQ(seconds, 35);
  EXPECT_GE(loop.now() - start, 35000);
  EXPECT_LT(std::chrono::steady_clock::now() - wallStart, std::chrono::seconds(5));

  // runFor ends at its own end when no timer falls inside it.
  int64_t before = loop.now();
  loop.runFor(250);
  EXPECT_EQ(loop.now() - before, 250);
}

TEST(VirtualClock, WatchedInputIsHandledAndUnwatched) {
  MainLoop& loop = MainLoop::instance();
  loop.setClock(ClockMode::Virtual);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string got;
  loop.watchReadable(fds[0], [&] {
    char buffer[16];
    ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n > 0) got.append(buffer, n);
    // A watch may be removed from within its own callback. The later "more" then stays unread in
    // the pipe.
    loop.unwatch(fds[0]);
  });
  ASSERT_EQ(::write(fds[1], "key", 3), 3);
  loop.runFor(10);
  EXPECT_EQ(got, "key");
  ASSERT_EQ(::write(fds[1], "more", 4), 4);
  loop.runFor(10);
  EXPECT_EQ(got, "key");  // no longer watched
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(VirtualClock, IdleLoopReturnsInsteadOfHanging) {
  MainLoop& loop = MainLoop::instance();
  loop.setClock(ClockMode::Virtual);
  // With no timer, posted work or watch left there is nothing to jump to, and run answers -1 where
  // a quit would give its own code.
  EXPECT_EQ(loop.run(), -1);
}

TEST(RealClock, ScaledClockAndItsScaleForTheBoxPrograms) {
  MainLoop& loop = MainLoop::instance();
  loop.setClock(ClockMode::Real, 1000);
  // The scale is passed on as plain decimal text: a large value must not turn into exponent form,
  // and a whole number has no decimal point.
  for (auto [scale, text] : {std::pair{2500000.0, "2500000"}, {0.25, "0.25"}, {1.0, "1"}}) {
    loop.setClock(ClockMode::Real, scale);
    EXPECT_STREQ(std::getenv(kTimeScaleVariable), text);
  }
  loop.setClock(ClockMode::Real, 1000);
  EXPECT_STREQ(std::getenv(kTimeScaleVariable), "1000");
  eTimer timer;
  bool fired = false;
  timer.callback.push_back([&] { fired = true; });
  auto wallStart = std::chrono::steady_clock::now();
  int64_t start = loop.now();
  timer.start(2000, true);  // 2 ms of wall time
  // 3000 ms of loop time at scale 1000 are about 3 ms of wall time, and the timer's 2000 ms fall
  // inside them.
  loop.runFor(3000);
  EXPECT_TRUE(fired);
  EXPECT_GE(loop.now() - start, 3000);
  EXPECT_LT(std::chrono::steady_clock::now() - wallStart, std::chrono::seconds(2));
  loop.setClock(ClockMode::Real, 1);
}

}  // namespace
