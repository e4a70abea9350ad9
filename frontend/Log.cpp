#include "frontend/Log.h"

#include <cstdio>

namespace {

struct LogState {
  std::vector<std::string> lines;
  std::FILE* file = nullptr;
  bool toStderr = true;
};

LogState& state() {
  static LogState* log = new LogState;  // outlives every static that logs at exit
  return *log;
}

}  // namespace

void frontendLog(const std::string& line) {
  LogState& log = state();
  log.lines.push_back(line);
  if (log.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
  if (log.file) {
    std::fprintf(log.file, "%s\n", line.c_str());
    std::fflush(log.file);
  }
}

void setFrontendLogFile(const std::string& path) {
  LogState& log = state();
  if (log.file) std::fclose(log.file);
  log.file = nullptr;
  if (path.empty()) return;
  log.file = std::fopen(path.c_str(), "ae");
  if (!log.file) frontendLog("log: cannot open " + path);
}

void setFrontendLogToStderr(bool enabled) {
  state().toStderr = enabled;
}

const std::vector<std::string>& frontendLogLines() {
  return state().lines;
}
