#include "helpers/runners.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <string_view>

#include "helpers/files.h"
#include "state/translation.h"

extern char** environ;

namespace plugin {

namespace {

constexpr size_t kMaxOutput = 9000;

bool isSafeShellChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("_%+=:,./-").find(static_cast<char>(c)) != std::string_view::npos;
}

// A capture or command log name: joined to "/tmp/" and written into a shell line unquoted, so it
// must be a plain file name.
bool isPlainLogName(const std::string& name) {
  if (name.empty() || name[0] == '-' || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Starts "/bin/sh -c linea", with its standard output on `stdoutFd` when that is not -1.
Result<pid_t> spawnShell(const std::string& linea, int stdoutFd, int closeFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdoutFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, stdoutFd);
  }
  if (closeFd >= 0) posix_spawn_file_actions_addclose(&actions, closeFd);
  // The shell starts with no blocked signals and SIGPIPE at its default, whatever the front end
  // set for itself, so that a pipeline in the line ends as it would from a terminal.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const char* argv[] = {"sh", "-c", linea.c_str(), nullptr};
  pid_t pid = 0;
  int err = posix_spawn(&pid, "/bin/sh", &actions, &attributes, const_cast<char**>(argv), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return Error::fromErrno("cannot start the shell for: " + linea, err);
  return pid;
}

Result<int> waitShell(pid_t pid, const std::string& linea) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return Error::fromErrno("cannot wait for: " + linea, errno);
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 128;
}

// The folder of a captured line: up to and including its last "/", or "/" without one.
std::string_view lineFolder(std::string_view line) {
  size_t last = line.rfind('/');
  if (last == std::string_view::npos) return "/";
  return line.substr(0, last + 1);
}

// Appends `line` with every occurrence of `folder` written " .../".
void appendShortened(std::string& out, std::string_view line, std::string_view folder) {
  size_t pos = 0;
  for (size_t found; (found = line.find(folder, pos)) != std::string_view::npos;) {
    out.append(line.substr(pos, found - pos));
    out.append(" .../");
    pos = found + folder.size();
  }
  out.append(line.substr(pos));
}

// Reads the capture file back, each line with its line end; with `corto`, a line in the same
// folder (of four bytes or more) as the line before it has that folder shortened.
std::string readCapture(const std::string& path, bool corto) {
  auto content = readFile(path);
  if (!content) return "";
  if (!corto) return std::move(content.value());
  std::string_view text = content.value();
  std::string result;
  result.reserve(text.size());
  std::string_view previous;
  while (!text.empty()) {
    size_t end = text.find('\n');
    end = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view line = text.substr(0, end);
    std::string_view folder = lineFolder(line);
    if (!previous.empty() && folder.size() >= 4 && folder == previous) {
      appendShortened(result, line, folder);
    } else {
      result.append(line);
    }
    previous = folder;
    text.remove_prefix(end);
  }
  return result;
}

std::string errorAnswer(bool nulo) {
  return nulo ? "" : _("Error");
}

}  // namespace

std::string shellQuote(const std::string& value) {
  if (value.empty()) return "''";
  bool safe = true;
  for (unsigned char c : value) safe = safe && isSafeShellChar(c);
  if (safe) return value;
  std::string quoted = "'";
  for (char c : value) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += "'";
  return quoted;
}

Result<int> runShellLine(const std::string& linea) {
  auto pid = spawnShell(linea, -1, -1);
  if (!pid) return pid.error();
  return waitShell(pid.value(), linea);
}

Result<std::string> readShellLine(const std::string& linea) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0)
    return Error::fromErrno("cannot open a pipe for: " + linea, errno);
  auto pid = spawnShell(linea, fds[1], fds[0]);
  ::close(fds[1]);
  if (!pid) {
    ::close(fds[0]);
    return pid.error();
  }
  std::string output;
  int readErr = readAll(fds[0], output);
  ::close(fds[0]);
  auto status = waitShell(pid.value(), linea);
  if (!status) return status.error();
  if (readErr != 0) return Error::fromErrno("cannot read the output of: " + linea, readErr);
  if (status.value() != 0) {
    return Error{"command '" + linea + "' exited with status " + std::to_string(status.value()), 0,
                 status.value()};
  }
  return output;
}

std::vector<std::string> splitCommands(const std::string& orden) {
  enum class Quote { None, Single, Double } quote = Quote::None;
  std::vector<std::string> pieces(1);
  for (size_t i = 0; i < orden.size(); ++i) {
    char c = orden[i];
    bool escapes = c == '\\' && quote != Quote::Single && i + 1 < orden.size();
    if (escapes) {
      pieces.back() += c;
      pieces.back() += orden[++i];
      continue;
    }
    if (quote == Quote::None && c == ';') {
      pieces.emplace_back();
      continue;
    }
    if (c == '\'' && quote != Quote::Double) {
      quote = quote == Quote::Single ? Quote::None : Quote::Single;
    } else if (c == '"' && quote != Quote::Single) {
      quote = quote == Quote::Double ? Quote::None : Quote::Double;
    }
    pieces.back() += c;
  }
  return pieces;
}

std::string cargaosinfo(const std::string& orden, bool nulo,
                        const std::optional<std::string>& guardarlog, bool corto) {
  std::string logName = guardarlog.value_or("tempcopy");
  if (!isPlainLogName(logName)) return errorAnswer(nulo);
  std::string capture = "/tmp/" + logName;

  std::vector<std::string> pieces = splitCommands(orden);
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Exit statuses do not count here: what a command did shows in its output.
    (void)runShellLine(pieces[i] + (i == 0 ? " >" : " >>") + capture);
  }

  std::string text;
  if (pathExists(capture)) {
    text = readCapture(capture, corto);
    if (!guardarlog) ::unlink(capture.c_str());
  }

  if (text.size() < 2 || text.find("error") != std::string::npos) text = errorAnswer(nulo);

  if (text.size() > kMaxOutput) {
    std::string tail = ulineas(text);
    text = text.substr(0, kMaxOutput) + "...\n...\n" + tail + "\n*** " +
           _("Log file to long. Truncated. See file /tmp/gravik.log for complete view") + " ***";
  }
  return text;
}

std::optional<std::string> cargaosinfo2(const std::string& orden,
                                        const std::optional<std::string>& guardarlog) {
  auto status = runShellLine(orden);
  bool ok = status && status.value() == 0;
  std::string outcome = "0";
  if (!status) {
    outcome = "error 101 " + status.error().message;
  } else if (!ok) {
    outcome =
        "error 101 command '" + orden + "' exited with status " + std::to_string(status.value());
  }
  if (guardarlog && isPlainLogName(*guardarlog)) {
    (void)appendToFile("/tmp/" + *guardarlog, "\n** " + orden + " **\n" + outcome + "\n");
  }
  if (!ok) return std::nullopt;
  return "OK";
}

std::string ulineas(const std::string& texto) {
  // Four pieces need three line ends; the result starts after the fourth-last one, if any.
  size_t cut = texto.size();
  for (int ends = 0; ends < 4; ++ends) {
    if (cut == 0) {
      if (ends < 3) return " ";
      return texto;
    }
    size_t pos = texto.rfind('\n', cut - 1);
    if (pos == std::string::npos) {
      if (ends < 3) return " ";
      return texto;
    }
    if (ends == 3) return texto.substr(pos + 1);
    cut = pos;
  }
  return texto;
}

}  // namespace plugin
