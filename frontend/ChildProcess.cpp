#include "frontend/ChildProcess.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include "frontend/MainLoop.h"
#include "frontend/eTimer.h"

namespace {

// How long a child may take to end after SIGTERM before it gets SIGKILL (front-end time).
constexpr int64_t kKillGraceMs = 3000;

[[noreturn]] void execChild(const std::vector<std::string>& argv, int output, int report) {
  // The child starts with default signal handling, whatever the front end set, in a process
  // group of its own so that kill() reaches what it started in turn.
  ::setpgid(0, 0);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGQUIT, SIGXFSZ, SIGUSR1, SIGUSR2}) {
    std::signal(sig, SIG_DFL);
  }
  int devNull = ::open("/dev/null", O_RDONLY);
  if (devNull >= 0) ::dup2(devNull, 0);
  ::dup2(output, 1);
  ::dup2(output, 2);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  ::execvp(args[0], args.data());
  int err = errno;
  ssize_t ignored = ::write(report, &err, sizeof err);
  (void)ignored;
  ::_exit(127);
}

int statusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return 255;
}

}  // namespace

struct ChildProcess::State {
  pid_t pid = -1;
  int output = -1;  // read end of the child's stdout and stderr
  int pidfd = -1;   // readable once the child has ended; -1 when the loop polls for it
  int poller = 0;
  bool running = false;
  std::string partialLine;
  Callbacks callbacks;
  eTimer killTimer;
  bool* destroyedDuringCallback = nullptr;

  // Returns false when a callback destroyed the ChildProcess.
  bool readOutput() {
    char buffer[4096];
    for (;;) {
      ssize_t n = ::read(output, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return true;  // EAGAIN: nothing more for now
      if (n == 0) {
        closeOutput();
        return true;
      }
      partialLine.append(buffer, static_cast<size_t>(n));
      size_t end;
      while ((end = partialLine.find('\n')) != std::string::npos) {
        std::string line = partialLine.substr(0, end);
        partialLine.erase(0, end + 1);
        if (!deliverLine(line)) return false;
      }
    }
  }

  bool deliverLine(const std::string& line) {
    if (!callbacks.onLine) return true;
    bool destroyed = false;
    destroyedDuringCallback = &destroyed;
    auto onLine = callbacks.onLine;  // the callback may destroy this state
    onLine(line);
    if (destroyed) return false;
    destroyedDuringCallback = nullptr;
    return true;
  }

  void closeOutput() {
    if (output < 0) return;
    MainLoop::instance().unwatch(output);
    ::close(output);
    output = -1;
  }

  void stopWatching() {
    MainLoop& loop = MainLoop::instance();
    closeOutput();
    if (pidfd >= 0) {
      loop.unwatch(pidfd);
      ::close(pidfd);
      pidfd = -1;
    }
    if (poller) loop.removePoller(poller);
    poller = 0;
    killTimer.stop();
    if (running) loop.childEnded();
    running = false;
  }

  // Called on the loop when the child may have ended.
  void checkExit() {
    int waitStatus = 0;
    pid_t done = ::waitpid(pid, &waitStatus, WNOHANG);
    if (done == 0) return;
    int status = done == pid ? statusOf(waitStatus) : 255;
    // Whatever the child wrote before it ended is in the pipe now.
    if (output >= 0 && !readOutput()) return;
    if (!partialLine.empty()) {
      std::string last;
      last.swap(partialLine);
      if (!deliverLine(last)) return;
    }
    stopWatching();
    // The callback may destroy the ChildProcess: nothing of this state is touched after it.
    auto onExit = std::move(callbacks.onExit);
    if (onExit) onExit(status);
  }
};

Result<std::unique_ptr<ChildProcess>> ChildProcess::start(std::vector<std::string> argv,
                                                          Callbacks callbacks) {
  if (argv.empty() || argv[0].empty()) return Error{"cannot start a child: no program given"};
  int output[2], report[2];
  if (::pipe2(output, O_CLOEXEC) != 0) return Error::fromErrno("cannot start " + argv[0], errno);
  if (::pipe2(report, O_CLOEXEC) != 0) {
    int err = errno;
    ::close(output[0]);
    ::close(output[1]);
    return Error::fromErrno("cannot start " + argv[0], err);
  }
  pid_t pid = ::fork();
  if (pid < 0) {
    int err = errno;
    for (int fd : {output[0], output[1], report[0], report[1]}) ::close(fd);
    return Error::fromErrno("cannot start " + argv[0], err);
  }
  if (pid == 0) execChild(argv, output[1], report[1]);

  ::close(output[1]);
  ::close(report[1]);
  // The report pipe closes at the exec; an errno on it means the exec failed.
  int execError = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof execError)) {
    ::close(output[0]);
    ::waitpid(pid, nullptr, 0);
    return Error::fromErrno("cannot start " + argv[0], execError);
  }

  std::unique_ptr<ChildProcess> child(new ChildProcess);
  child->state_ = std::make_unique<State>();
  State* state = child->state_.get();
  state->pid = pid;
  state->output = output[0];
  state->callbacks = std::move(callbacks);
  state->running = true;
  ::fcntl(state->output, F_SETFL, ::fcntl(state->output, F_GETFL) | O_NONBLOCK);

  MainLoop& loop = MainLoop::instance();
  loop.childStarted();
  loop.watchReadable(state->output, [state] { state->readOutput(); });
  state->pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (state->pidfd >= 0) {
    ::fcntl(state->pidfd, F_SETFD, FD_CLOEXEC);
    loop.watchReadable(state->pidfd, [state] { state->checkExit(); });
  } else {
    state->poller = loop.addPoller([state] { state->checkExit(); });
  }
  state->killTimer.callback.push_back([state] {
    if (state->running && ::kill(-state->pid, SIGKILL) != 0) ::kill(state->pid, SIGKILL);
  });
  return child;
}

ChildProcess::~ChildProcess() {
  if (!state_) return;
  if (state_->destroyedDuringCallback) *state_->destroyedDuringCallback = true;
  if (state_->running) {
    ::kill(-state_->pid, SIGKILL);
    ::kill(state_->pid, SIGKILL);
    ::waitpid(state_->pid, nullptr, 0);  // SIGKILL cannot be caught: this returns at once
  }
  state_->stopWatching();
}

void ChildProcess::kill() {
  if (!state_->running) return;
  if (::kill(-state_->pid, SIGTERM) != 0) ::kill(state_->pid, SIGTERM);
  state_->killTimer.start(kKillGraceMs, true);
}

bool ChildProcess::running() const {
  return state_->running;
}
pid_t ChildProcess::pid() const {
  return state_->pid;
}
