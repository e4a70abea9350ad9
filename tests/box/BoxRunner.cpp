/*
 * Starts the box program as a child with its three standard streams on pipes, and collects what it
 * prints and how it ends. LiveBox does the work: its constructor forks, pump() gathers output into
 * ran_, and finish() closes stdin, drains both pipes and reaps the child. runBox, sh and
 * killAfterOutput are built on it. A descriptor or pid of -1 means closed or already reaped, so
 * finish() can be called again.
 */
#include "tests/box/BoxRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace boxtest {

namespace {

int statusOf(int ws) {
  if (WIFEXITED(ws)) return WEXITSTATUS(ws);
  if (WIFSIGNALED(ws)) return 128 + WTERMSIG(ws);
  return -1;
}

// Reads what is there from both pipes; returns false when both are at their end.
bool pump(int out, int err, std::string& outText, std::string& errText) {
  // poll skips negative descriptors, so a closed pipe may be passed as -1.
  pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  int open = (out >= 0) + (err >= 0);
  if (open == 0) return false;
  if (poll(fds, 2, -1) < 0) return errno == EINTR;
  bool any = false;
  char buffer[4096];
  for (int i = 0; i < 2; ++i) {
    if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    // Both pipes are read in the same round, so the child cannot block on a full stderr while the
    // test waits for stdout.
    ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
    if (n > 0) {
      (i == 0 ? outText : errText).append(buffer, static_cast<size_t>(n));
      any = true;
    }
  }
  if (any) return true;
  // Neither pipe gave data although poll woke: both are at their end.
  bool outEnded = fds[0].revents & (POLLHUP | POLLERR);
  bool errEnded = fds[1].revents & (POLLHUP | POLLERR);
  return !(outEnded && errEnded);
}

}  // namespace

LiveBox::LiveBox(const std::vector<std::string>& args) {
  int in[2], out[2], err[2];
  // Without close-on-exec the child would keep the write end of its own stdin and never see its
  // end; dup2 clears the flag on the copies.
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) return;
  std::vector<std::string> argv = {BOX_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> c;
  for (std::string& a : argv) c.push_back(a.data());
  c.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    execv(c[0], c.data());
    _exit(127);
  }
  // While the test held these write ends, the pipes would never report their end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
}

LiveBox::~LiveBox() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    finish();
  }
}

bool LiveBox::waitForOutput(const std::string& text) {
  while (ran_.out.find(text) == std::string::npos)
    if (!pump(out_, err_, ran_.out, ran_.err)) return false;
  return true;
}

void LiveBox::send(const std::string& text) {
  if (in_ >= 0 && write(in_, text.data(), text.size()) < 0) close(in_), in_ = -1;
}

void LiveBox::kill(int signal) {
  if (pid_ > 0) ::kill(pid_, signal);
}

Ran LiveBox::finish() {
  if (in_ >= 0) close(in_), in_ = -1;
  // Drained before waitpid, because a child stuck on a full pipe never exits.
  while (pump(out_, err_, ran_.out, ran_.err)) {
  }
  if (out_ >= 0) close(out_), out_ = -1;
  if (err_ >= 0) close(err_), err_ = -1;
  if (pid_ > 0) {
    int ws = 0;
    while (waitpid(pid_, &ws, 0) < 0 && errno == EINTR) {
    }
    ran_.status = statusOf(ws);
    // Keeps kill() and the destructor from signalling a pid that may since belong to another
    // process.
    pid_ = -1;
  }
  return ran_;
}

Ran runBox(const std::vector<std::string>& args) {
  LiveBox live(args);
  return live.finish();
}

Ran sh(const std::string& box, const std::string& script) {
  return runBox({"run", box, "--", "sh", "-c", script});
}

std::string bootLines(const std::string& out) {
  std::string boots;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("boot ", 0) == 0) boots += line + "\n";
  return boots;
}

Ran killAfterOutput(const std::string& box, const std::string& command,
                    const std::string& printed) {
  // The shell waits in `read go` until "go" is sent, then kills the command; the bare echo puts
  // the status on its own line.
  LiveBox live({"run", box, "--", "sh", "-c",
                command + " & read go; kill $!; wait $!; s=$?; echo; echo status=$s"});
  if (!live.waitForOutput(printed)) return live.finish();
  live.send("go\n");
  return live.finish();
}

Scratch::Scratch() {
  std::string base = std::string(BOX_BUILD_DIR) + "/box-tests";
  std::filesystem::create_directories(base);
  std::string pattern = base + "/XXXXXX";
  // mkdtemp writes the name into its argument. If it fails, path_ stays empty and the destructor
  // removes nothing.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data())) path_ = name.data();
}

Scratch::~Scratch() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string Scratch::profile(const std::string& name, const std::string& text) const {
  std::string path = path_ + "/" + name;
  std::ofstream(path) << text;
  return path;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace boxtest
