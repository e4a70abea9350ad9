#pragma once
// Starting the `box` program from a test on the host, with its output read back. Only the box
// runs receiver commands; the test itself never touches a receiver path of this machine.

#include <sys/types.h>
#include <string>
#include <vector>

namespace boxtest {

struct Ran {
  int status = -1;  // exit status, 128+N for signal N
  std::string out;
  std::string err;
};

// Runs `box ARGS...` to its end.
Ran runBox(const std::vector<std::string>& args);

// Runs the shell command line `script` in the made box `box` to its end.
Ran sh(const std::string& box, const std::string& script);

// The box's own lines ("boot 2: flashed ..."), among what the plugin's commands print.
std::string bootLines(const std::string& out);

// A `box` run that the test talks to while it runs.
class LiveBox {
 public:
  explicit LiveBox(const std::vector<std::string>& args);
  ~LiveBox();
  // Reads stdout until it holds `text`; false when the box ended first.
  bool waitForOutput(const std::string& text);
  void send(const std::string& text);  // to the box's stdin
  void kill(int signal);               // the box program itself
  Ran finish();                        // closes stdin, reads to the end, waits

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  Ran ran_;
};

// Runs `command` (a shell command line) in the box in the background, waits until the box has
// printed `printed`, then kills it and returns the run; its stdout ends with "status=N", the
// command's status (143 when the kill ended it). Shows that a command hangs without a sleep.
Ran killAfterOutput(const std::string& box, const std::string& command, const std::string& printed);

// A folder of its own under the build folder for one test's boxes and profiles, removed at the
// end of the test.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  const std::string& path() const { return path_; }
  // Writes a profile file into the scratch folder and returns its path.
  std::string profile(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

std::string readFile(const std::string& path);

}  // namespace boxtest
