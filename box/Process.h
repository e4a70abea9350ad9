#pragma once
// Running the host's programs (tar, ar, cp, mke2fs, bwrap) from the box's own code: always an
// argument vector, never a shell, so that a file name or a package name is only ever data.

#include <string>
#include <vector>

#include "frontend/Result.h"

namespace box {

// The exit status of a program the way a shell reports it: its exit code, or 128+N when it died
// of signal N.
int statusOf(int waitStatus);

// Runs argv[0] (searched on PATH) with its arguments and waits for it. Returns its status
// (statusOf); fails only when it could not be started.
Result<int> runProgram(const std::vector<std::string>& argv);

// As runProgram, but fails with the program's stderr text when its status is not 0. `cwd`, when
// given, is the folder the program starts in.
Result<void> runChecked(const std::vector<std::string>& argv, const std::string& cwd = "");

// Runs the program and returns what it printed on stdout; fails when its status is not 0.
Result<std::string> captureOutput(const std::vector<std::string>& argv);

// Replaces the process with the program; returns only with the reason it could not.
Error execProgram(const std::vector<std::string>& argv);

}  // namespace box
