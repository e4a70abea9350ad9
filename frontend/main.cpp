// The front-end program: loads the settings and the plugins, runs the first start, shows the idle
// screen and then either serves a person at the terminal or runs a scenario headless. The
// command line and the scenario format are in frontend/SCENARIOS.md.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "frontend/Directories.h"
#include "frontend/InfoBar.h"
#include "frontend/Language.h"
#include "frontend/Log.h"
#include "frontend/MainLoop.h"
#include "frontend/PluginComponent.h"
#include "frontend/Receiver.h"
#include "frontend/Scenario.h"
#include "frontend/Session.h"
#include "frontend/StartWizard.h"
#include "frontend/Terminal.h"
#include "frontend/config.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Where the terminal front end's output goes without --log.
const char* const kTerminalLog = "/tmp/enigma2.log";

struct Options {
  std::string scenario;
  std::string dump;
  std::optional<ClockMode> clock;
  double scale = 1.0;
  int columns = 0;
  int rows = 0;
  std::string log;
};

const char* const kUsage =
    "usage: enigma2 [--scenario FILE] [--dump FILE] [--clock real|virtual] [--scale X]\n"
    "               [--size COLSxROWS] [--log FILE]\n";

std::optional<Options> parseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    std::string value = argv[++i];
    if (option == "--scenario") {
      options.scenario = value;
    } else if (option == "--dump") {
      options.dump = value;
    } else if (option == "--log") {
      options.log = value;
    } else if (option == "--clock") {
      if (value == "real") {
        options.clock = ClockMode::Real;
      } else if (value == "virtual") {
        options.clock = ClockMode::Virtual;
      } else {
        return std::nullopt;
      }
    } else if (option == "--scale") {
      char* end = nullptr;
      options.scale = std::strtod(value.c_str(), &end);
      if (end == value.c_str() || *end != '\0' || !(options.scale > 0)) return std::nullopt;
    } else if (option == "--size") {
      int columns = 0;
      int rows = 0;
      char x = 0;
      std::istringstream in(value);
      if (!(in >> columns >> x >> rows) || x != 'x' || columns < 20 || rows < 5 || !in.eof()) {
        return std::nullopt;
      }
      options.columns = columns;
      options.rows = rows;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// The reboot signals. SIGUSR1 only wakes the loop through a pipe (the settings are saved there,
// outside the handler); SIGUSR2 ends the process at once, as a forced reboot does.
int rebootPipe[2] = {-1, -1};

void onReboot(int) {
  char byte = 1;
  ssize_t ignored = ::write(rebootPipe[1], &byte, 1);
  (void)ignored;
}

// The terminal as it was before ncurses took it, for a forced reboot that cannot run endwin.
struct termios savedTerminal {};
volatile sig_atomic_t terminalFd = -1;

void onForcedReboot(int) {
  if (terminalFd >= 0) {
    ::tcsetattr(terminalFd, TCSANOW, &savedTerminal);
    const char reset[] = "\033[0m\033[?25h\033[?1049l\r\n";
    ssize_t ignored = ::write(terminalFd, reset, sizeof reset - 1);
    (void)ignored;
  }
  ::_exit(kExitRebootForced);
}

Result<void> installRebootSignals() {
  if (::pipe2(rebootPipe, O_CLOEXEC | O_NONBLOCK) != 0) return Error::fromErrno("pipe", errno);
  struct sigaction action {};
  action.sa_handler = onReboot;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (::sigaction(SIGUSR1, &action, nullptr) != 0) return Error::fromErrno("SIGUSR1", errno);
  action.sa_handler = onForcedReboot;
  if (::sigaction(SIGUSR2, &action, nullptr) != 0) return Error::fromErrno("SIGUSR2", errno);
  MainLoop::instance().watchReadable(rebootPipe[0], [] {
    char bytes[16];
    while (::read(rebootPipe[0], bytes, sizeof bytes) > 0) {
    }
    frontendLog("reboot: saving the settings");
    if (auto saved = configfile.save(); !saved) frontendLog("reboot: " + saved.error().message);
    MainLoop::instance().quit(kExitReboot);
  });
  return {};
}

// Ends the process without running static destructors: plugin modules stay loaded to the end,
// and nothing of theirs is torn down after the libraries it lives in.
[[noreturn]] void finish(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  ::_exit(status);
}

int runScenario(Session& session, const Options& options) {
  std::ifstream file(options.scenario);
  if (!file) {
    std::cerr << "enigma2: cannot read scenario " << options.scenario << "\n";
    return kExitUsage;
  }
  std::stringstream text;
  text << file.rdbuf();
  auto steps = parseScenario(text.str());
  if (!steps) {
    std::cerr << steps.error().message << "\n";
    return kExitUsage;
  }
  std::ofstream dumpFile;
  if (!options.dump.empty()) {
    dumpFile.open(options.dump, std::ios::trunc);
    if (!dumpFile) {
      std::cerr << "enigma2: cannot write dump " << options.dump << "\n";
      return kExitUsage;
    }
  }
  ScreenDump dump(session, options.columns > 0 ? options.columns : 120,
                  options.rows > 0 ? options.rows : 36, dumpFile.is_open() ? &dumpFile : nullptr);
  ScenarioRunner runner(session, dump);
  auto ran = runner.run(steps.value());
  dumpFile.flush();
  if (MainLoop::instance().quitting()) return MainLoop::instance().run();
  if (!ran) {
    std::cerr << ran.error().message << "\n";
    return kExitFailed;
  }
  return 0;
}

// In the terminal the screen is drawn on "/dev/tty" and standard output and error go to the log
// file, as on a receiver: the log lines, and whatever the commands that the plugins run print
// (an unpacker's file list, an archiver's warnings), land there and never on the drawn screen.
// Standard input reads nothing, so that no command takes the keys meant for the front end.
Result<void> sendOutputToLog(const std::string& path) {
  int log = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (log < 0) return Error::fromErrno("enigma2: cannot write the log " + path, errno);
  int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  bool moved = ::dup2(log, STDOUT_FILENO) >= 0 && ::dup2(log, STDERR_FILENO) >= 0;
  int error = errno;
  ::close(log);
  if (nothing >= 0) {
    ::dup2(nothing, STDIN_FILENO);
    ::close(nothing);
  }
  if (!moved) return Error::fromErrno("enigma2: cannot send the output to " + path, error);
  return {};
}

Result<void> startTerminal(Terminal& terminal, const Options& options) {
  if (auto started = terminal.start(); !started) return started.error();
  if (auto sent = sendOutputToLog(options.log.empty() ? kTerminalLog : options.log); !sent) {
    terminal.stop();
    return sent.error();
  }
  savedTerminal = terminal.shellModes();
  terminalFd = terminal.fd();
  return {};
}

int runTerminal(Session& session, const Options& options, Terminal& terminal) {
  MainLoop& loop = MainLoop::instance();
  terminal.onKey = [&](Key key) { session.keyPressed(key); };
  terminal.onQuit = [&] { loop.quit(0); };
  loop.watchReadable(terminal.fd(), [&] { terminal.readKeys(); });
  std::ofstream dumpFile;
  if (!options.dump.empty()) dumpFile.open(options.dump, std::ios::trunc);
  std::unique_ptr<ScreenDump> dump;
  while (!loop.quitting()) {
    int columns = options.columns > 0 ? options.columns : terminal.width();
    int rows = options.rows > 0 ? options.rows : terminal.height();
    if (!dump || dump->canvas().width() != columns || dump->canvas().height() != rows) {
      dump = std::make_unique<ScreenDump>(session, columns, rows,
                                          dumpFile.is_open() ? &dumpFile : nullptr);
    }
    terminal.show(dump->draw());
    loop.runFor(40);
  }
  loop.unwatch(terminal.fd());
  // The terminal is given back before the program ends, a reboot included: the box's line
  // and the next start draw on a clean terminal.
  terminalFd = -1;
  terminal.stop();
  return loop.run();
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = parseArguments(argc, argv);
  if (!parsed) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  const Options& options = *parsed;
  const bool headless = !options.scenario.empty();
  MainLoop::instance().setClock(
      options.clock.value_or(headless ? ClockMode::Virtual : ClockMode::Real), options.scale);
  Terminal terminal;
  if (!headless) {
    // Before anything logs: every line goes to the log file, none to the terminal.
    if (auto started = startTerminal(terminal, options); !started) {
      std::cerr << started.error().message << "\n";
      return kExitUsage;
    }
  } else if (!options.log.empty()) {
    setFrontendLogFile(options.log);
  }

  if (auto loaded = configfile.load(resolveFilename(SCOPE_CONFIG, "settings")); !loaded) {
    frontendLog(loaded.error().message);
  }
  setupTranslation();
  ::setenv(kFrontendPidVariable, std::to_string(::getpid()).c_str(), 1);
  if (auto installed = installRebootSignals(); !installed) {
    frontendLog("enigma2: " + installed.error().message);
  }
  plugins.readPluginList();

  int status = 0;
  {
    Session session;
    if (auto idle = session.open<InfoBar>(); !idle) frontendLog(idle.error().message);
    runFirstStart(session);
    status = headless ? runScenario(session, options) : runTerminal(session, options, terminal);
  }
  finish(status);
}
