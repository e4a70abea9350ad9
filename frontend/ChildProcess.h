#pragma once
// A child process that a front-end component starts (package manager, network restart). It is
// watched by the loop, never waited for on it: its output lines and its end reach the callbacks
// on the loop. No shell is involved; the arguments go to the program as they are. The child
// reads /dev/null, starts with default signal handling, and runs in a process group of its own,
// so that kill() reaches what it started in turn. Only this child is reaped: a plugin's own
// system() and popen() keep their exit statuses.

#include <sys/types.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/Result.h"

class ChildProcess {
 public:
  struct Callbacks {
    std::function<void(const std::string& line)> onLine;  // each line of stdout and stderr, no "\n"
    std::function<void(int exitStatus)> onExit;           // exit code, or 128 + signal when killed
  };

  // Starts `argv[0]` (looked up in PATH) with `argv`; fails when it cannot be started.
  static Result<std::unique_ptr<ChildProcess>> start(std::vector<std::string> argv,
                                                     Callbacks callbacks);
  ~ChildProcess();  // kills a child that still runs, without calling onExit

  // Ends the child (SIGTERM, then SIGKILL); onExit follows on the loop.
  void kill();
  bool running() const;
  pid_t pid() const;

 private:
  ChildProcess() = default;
  struct State;
  std::unique_ptr<State> state_;
};
