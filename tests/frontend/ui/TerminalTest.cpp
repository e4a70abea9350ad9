// The enigma2 program in a terminal: a pseudo-terminal stands for the one a person sits at (the
// program's controlling terminal and its standard input, output and error, as a shell starts
// it). The screen is drawn there; the front end's log and what its commands print go to the log
// file; the terminal is given back as it was however the program ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "frontend/Receiver.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kNoStatus = -1;

class TerminalTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }

  // Starts the program with the test plugin's folder, a settings folder of the test's own and
  // `--log <folder>/enigma2.log`, in a new session whose controlling terminal is the
  // pseudo-terminal.
  void start() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    std::string slaveName = ::ptsname(master_);
    struct winsize size {};
    size.ws_col = 120;
    size.ws_row = 40;
    ASSERT_EQ(::ioctl(master_, TIOCSWINSZ, &size), 0);
    ::tcgetattr(master_, &before_);
    std::string log = folder_.file("enigma2.log");
    child_ = ::fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      ::setsid();
      int slave = ::open(slaveName.c_str(), O_RDWR);  // becomes the controlling terminal
      if (slave < 0) ::_exit(126);
      ::dup2(slave, STDIN_FILENO);
      ::dup2(slave, STDOUT_FILENO);
      ::dup2(slave, STDERR_FILENO);
      if (slave > STDERR_FILENO) ::close(slave);
      ::setenv("E2_SCOPE_PLUGINS", E2_TEST_PLUGINS, 1);
      ::setenv("E2_SCOPE_CONFIG", folder_.path().c_str(), 1);
      ::setenv("E2_SCOPE_LANGUAGE", folder_.path().c_str(), 1);
      ::setenv("LANGUAGE", "en", 1);
      ::setenv("TERM", "xterm", 1);
      ::execl(E2_PROGRAM, "enigma2", "--log", log.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }

  // Reads what the program writes on the terminal until `text` is among it; false when the
  // program closed the terminal or 20 s passed first.
  bool waitFor(const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (terminal_.find(text) == std::string::npos) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      deadline - std::chrono::steady_clock::now())
                      .count();
      if (left <= 0 || !readSome(static_cast<int>(left))) return false;
    }
    return true;
  }

  void type(const std::string& keys) {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reads the terminal until the program has closed it, then returns its exit status; a program
  // that does not end within 20 s of that is killed (kNoStatus).
  int finish() {
    while (readSome(20000)) {
    }
    int exited = static_cast<int>(::syscall(SYS_pidfd_open, child_, 0));
    struct pollfd ready {
      exited, POLLIN, 0
    };
    bool ended = exited >= 0 && ::poll(&ready, 1, 20000) == 1;
    if (exited >= 0) ::close(exited);
    if (!ended) ::kill(child_, SIGKILL);
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = 0;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : kNoStatus;
  }

  // Opens the test plugin's screen from the idle screen: MENU, "Plugins", its entry.
  void openTestPlugin() {
    ASSERT_TRUE(waitFor("main menu")) << terminal_;
    type("m");
    ASSERT_TRUE(waitFor("Extended")) << terminal_;
    type("\r");
    ASSERT_TRUE(waitFor("UI test plugin")) << terminal_;
    type("\r");
    ASSERT_TRUE(waitFor("Ready")) << terminal_;
  }

  TempFolder folder_;
  std::string terminal_;  // everything the program wrote on the terminal
  struct termios before_ {};
  int master_ = -1;
  pid_t child_ = 0;

 private:
  bool readSome(int timeoutMs) {
    struct pollfd ready {
      master_, POLLIN, 0
    };
    if (::poll(&ready, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;  // EIO: the last holder of the terminal closed it
    terminal_.append(buffer, static_cast<size_t>(got));
    return true;
  }
};

// Given a settings file with a broken line (a line of the front end's log) and the test plugin,
// when a person opens its screen and has it run a command that prints on its standard output
// and error, then the screen is drawn on the terminal, the changed picture whole on a cleared
// one, and the log line and both of the command's lines land in the log file, none of them on
// the screen.
TEST_F(TerminalTest, TheLogAndWhatCommandsPrintGoToTheLogFileNotOnTheScreen) {
  folder_.write("settings", "config.misc.firstrun=false\nno equals sign here\n");
  start();
  openTestPlugin();
  if (HasFatalFailure()) return;
  type("b");
  ASSERT_TRUE(waitFor("Finished")) << terminal_;
  // The new picture was written whole on a cleared terminal, the title that did not change too.
  size_t finished = terminal_.rfind("Finished");
  size_t cleared = terminal_.rfind("\033[2J", finished);
  ASSERT_NE(cleared, std::string::npos) << terminal_;
  EXPECT_GT(cleared, terminal_.rfind("Ready", finished));  // after the picture before
  EXPECT_NE(terminal_.substr(cleared, finished - cleared).find("UI test"), std::string::npos)
      << terminal_;
  type("q");
  EXPECT_EQ(finish(), 0);
  std::string log = folder_.read("enigma2.log");
  for (const char* line :
       {"expected '='", "uitest: the command prints", "uitest: the command warns"}) {
    SCOPED_TRACE(line);
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(terminal_.find(line), std::string::npos) << terminal_;
  }
}

// Given the test plugin's screen in the terminal, when the program ends by the quit key, by a
// reboot (the box's SIGUSR1) or by a forced reboot (SIGUSR2), then it ends with that status and
// the terminal is as it was before: its modes back (echo, lines) and the main screen shown
// again after the last thing drawn, so that the box's line and the next start draw cleanly.
TEST_F(TerminalTest, TheTerminalIsGivenBackHoweverTheProgramEnds) {
  struct Case {
    const char* key;
    int status;
  };
  const Case cases[] = {{"q", 0}, {"r", kExitReboot}, {"y", kExitRebootForced}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    folder_.write("settings", "config.misc.firstrun=false\n");
    terminal_.clear();
    start();
    openTestPlugin();
    if (HasFatalFailure()) return;
    type(c.key);
    EXPECT_EQ(finish(), c.status);
    struct termios after {};
    ASSERT_EQ(::tcgetattr(master_, &after), 0);
    EXPECT_EQ(after.c_lflag & (ECHO | ICANON), before_.c_lflag & (ECHO | ICANON));
    const std::string leaveFullScreen = "\033[?1049l";
    size_t left = terminal_.rfind(leaveFullScreen);
    ASSERT_NE(left, std::string::npos) << terminal_;
    EXPECT_GT(left, terminal_.rfind("Ready"));
    EXPECT_GT(left, terminal_.rfind("\033[?1049h"));
    ::close(master_);
    master_ = -1;
  }
}

}  // namespace
