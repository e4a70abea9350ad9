// The box's network restart in its three behaviours, with its wait in front-end time.

#include <gtest/gtest.h>

#include <chrono>

#include "tests/box/BoxRunner.h"

namespace {

using boxtest::killAfterOutput;
using boxtest::Ran;
using boxtest::runBox;
using boxtest::Scratch;
using boxtest::sh;

// The real time one restart takes in a box with the given behaviour and time scale, measured
// around the restart inside the box (the box's own start-up is not counted).
double restartSeconds(const std::string& behaviour, const std::string& scale) {
  Scratch scratch;
  const std::string box = scratch.path() + "/box";
  Ran made = runBox(
      {"make",
       scratch.profile("r.profile", "boxtype tolbox4k\nimage 7.1 004\nnetwork " + behaviour + "\n"),
       box});
  EXPECT_EQ(made.status, 0) << made.err;
  Ran r = sh(box, "start=$(date +%s%N); E2_TIME_SCALE=" + scale +
                      " /etc/init.d/networking restart >/dev/null; echo status=$?; "
                      "echo $(( $(date +%s%N) - start ))");
  EXPECT_EQ(r.out.substr(0, 9), "status=0\n") << r.out << r.err;
  return std::stod(r.out.substr(9)) / 1e9;
}

TEST(NetworkRestart, ReportsAfterItsTimeInFrontEndMilliseconds) {
  // 400 front-end ms are 400 real ms at scale 1 and 4 ms at scale 100.
  EXPECT_GE(restartSeconds("reports-after 400", "1"), 0.4);
  EXPECT_LT(restartSeconds("reports-after 400", "100"), 0.3);
  // "late" reports after a minute of front-end time: at scale 1000, 60 ms.
  double late = restartSeconds("late", "1000");
  EXPECT_GE(late, 0.06);
  EXPECT_LT(late, 1.0);
}

TEST(NetworkRestart, NeverReportsUntilKilled) {
  Scratch scratch;
  const std::string box = scratch.path() + "/box";
  Ran made = runBox(
      {"make", scratch.profile("r.profile", "boxtype tolbox4k\nimage 7.1 004\nnetwork never\n"),
       box});
  ASSERT_EQ(made.status, 0) << made.err;
  Ran r = killAfterOutput(box, "E2_TIME_SCALE=1000000 /etc/init.d/networking restart",
                          "Reconfiguring network interfaces...");
  EXPECT_EQ(r.out, "Reconfiguring network interfaces...\nstatus=143\n");
}

}  // namespace
