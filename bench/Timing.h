#pragma once
// Timing for the benchmarks that set a wizard's step against its plain counterpart in one run:
// medians of milliseconds, and plain commands run and timed through the shell.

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

}  // namespace bench
