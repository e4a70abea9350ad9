/*
 * Starts host programs and turns the way they end into a status or an Error. The three waiting
 * calls share one fork-and-exec routine and differ in which stream they have piped back; a stream
 * that is not piped stays the caller's own. The fourth call skips the fork and gives up the
 * current process.
 */
#include "box/Process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

namespace box {

namespace {

// The pointers borrow from the strings in `argv`, which must outlive the result. execvp needs the
// null pointer at the end.
std::vector<char*> cArguments(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    // A signal can interrupt read without any data being lost, so it is tried again; any other
    // error ends the text as end-of-file does.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs the program with its stdout and/or stderr read through pipes (when asked).
Result<Outcome> runWithPipes(const std::vector<std::string>& argv, bool wantOut, bool wantErr,
                             const std::string& cwd = "") {
  if (argv.empty()) return Error{"no program to run"};
  int outPipe[2] = {-1, -1};
  int errPipe[2] = {-1, -1};
  // O_CLOEXEC closes the original pipe ends at exec. The copies that dup2 makes as 1 and 2 do not
  // carry the flag, so the program keeps those.
  if (wantOut && pipe2(outPipe, O_CLOEXEC) != 0) return Error::fromErrno("pipe", errno);
  if (wantErr && pipe2(errPipe, O_CLOEXEC) != 0) return Error::fromErrno("pipe", errno);
  std::vector<char*> args = cArguments(argv);
  pid_t pid = fork();
  if (pid < 0) return Error::fromErrno("fork", errno);
  if (pid == 0) {
    if (wantOut) dup2(outPipe[1], 1);
    if (wantErr) dup2(errPipe[1], 2);
    // _exit, not exit: the child holds a copy of the parent's stdio buffers, and exit would print
    // them a second time.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
    execvp(args[0], args.data());
    _exit(127);
  }
  Outcome outcome;
  // While the parent holds a write end open, the pipe never reports its end and readAll would wait
  // forever.
  if (wantOut) close(outPipe[1]);
  if (wantErr) close(errPipe[1]);
  // Callers want one of the two streams, never both, so reading one to its end cannot block.
  if (wantOut) outcome.out = readAll(outPipe[0]);
  if (wantErr) outcome.err = readAll(errPipe[0]);
  if (wantOut) close(outPipe[0]);
  if (wantErr) close(errPipe[0]);
  int ws = 0;
  while (waitpid(pid, &ws, 0) < 0) {
    if (errno != EINTR) return Error::fromErrno("waitpid", errno);
  }
  outcome.status = statusOf(ws);
  // 127 is the child's own signal for a failed chdir or execvp. A program that itself exits with
  // 127 is reported the same way.
  if (outcome.status == 127) return Error{argv[0] + ": could not be started"};
  return outcome;
}

std::string describeFailure(const std::vector<std::string>& argv, const Outcome& o) {
  std::string text = argv[0] + " failed with status " + std::to_string(o.status);
  if (!o.err.empty()) text += ": " + o.err;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

int statusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  // A program killed by SIGKILL (9) gives 137.
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return 255;
}

Result<int> runProgram(const std::vector<std::string>& argv) {
  auto outcome = runWithPipes(argv, false, false);
  if (!outcome) return outcome.error();
  return outcome->status;
}

Result<void> runChecked(const std::vector<std::string>& argv, const std::string& cwd) {
  auto outcome = runWithPipes(argv, false, true, cwd);
  if (!outcome) return outcome.error();
  if (outcome->status != 0) return Error{describeFailure(argv, *outcome), 0, outcome->status};
  return {};
}

Result<std::string> captureOutput(const std::vector<std::string>& argv) {
  auto outcome = runWithPipes(argv, true, false);
  if (!outcome) return outcome.error();
  // stderr was not piped here, so the message holds only the status; the program's own complaint
  // went to the caller's stderr.
  if (outcome->status != 0) return Error{describeFailure(argv, *outcome), 0, outcome->status};
  return outcome->out;
}

Error execProgram(const std::vector<std::string>& argv) {
  if (argv.empty()) return Error{"no program to run"};
  std::vector<char*> args = cArguments(argv);
  execvp(args[0], args.data());
  // Reached only when execvp failed, since on success it does not return.
  return Error::fromErrno(argv[0], errno);
}

}  // namespace box
