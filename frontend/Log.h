#pragma once
// The front end's log: one line per event, to standard error and, when set, a log file. A plugin
// that fails to load, a skin that does not fit its screen, a settings line that cannot be read,
// all land here.

#include <string>
#include <vector>

void frontendLog(const std::string& line);
// Appends every later line to `path` as well ("" stops that).
void setFrontendLogFile(const std::string& path);
// The terminal front end draws on the terminal and turns the copy on standard error off.
void setFrontendLogToStderr(bool enabled);
// Every line logged in this process, oldest first (for tests and the scenario dump).
const std::vector<std::string>& frontendLogLines();
