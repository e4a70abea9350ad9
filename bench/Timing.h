#pragma once
// Timing for the benchmarks that set a wizard's step against its plain counterpart in one run:
// medians of milliseconds, plain commands run and timed through the shell, and the printed line
// of a step against its plain tar.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs `command` through the shell; ends the program when it fails.
inline void mustRun(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
}

// Milliseconds of `command` through the shell, whatever its exit status (tar exits 2 for the
// paths of a backup list that a receiver lacks).
inline double timedShell(const std::string& command) {
  const auto start = Clock::now();
  (void)std::system(command.c_str());
  return msSince(start);
}

// Milliseconds of `command`; ends the program when it fails.
inline double timedMustRun(const std::string& command) {
  const auto start = Clock::now();
  mustRun(command);
  return msSince(start);
}

// The medians of a wizard's step and of its plain counterpart, in milliseconds.
struct Pair {
  double plugin = 0;
  double plain = 0;
  double check = 0;  // the full listing of the archive, timed on its own
};

// One line: "<what>, median of <runs> runs: <who> ... ms (of which the archive check ... ms),
// <plain> ... ms, ratio ...".
inline void print(const char* what, const char* who, const char* plain, const Pair& pair,
                  int runs) {
  std::printf(
      "%s, median of %d runs: %s %.1f ms (of which the archive check %.1f ms), %s %.1f ms, "
      "ratio %.2f\n",
      what, runs, who, pair.plugin, pair.check, plain, pair.plain,
      pair.plain > 0 ? pair.plugin / pair.plain : 0.0);
}

}  // namespace bench
