#pragma once
// The terminal a person uses the front end in (ncursesw): draws a canvas with its colours
// approximated to what the terminal offers, and turns keyboard keys into remote-control keys.
// The last row is a help line with the keys.
//
// The screen is drawn on the controlling terminal ("/dev/tty"), not on standard output: the
// program points its standard output and error at its log, as a receiver does, so that what its
// commands print never lands on the drawn screen.
//
// Keyboard: Enter OK; Escape or Backspace EXIT; arrows; F1..F4 or r/g/y/b RED/GREEN/YELLOW/BLUE;
// t TEXT; m MENU; 0-9 the digits; q quits the program.

#include <termios.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "frontend/Canvas.h"
#include "frontend/Keys.h"
#include "frontend/Result.h"

struct screen;

class Terminal {
 public:
  Terminal() = default;
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Takes over the controlling terminal; fails when the process has none.
  Result<void> start();
  // Gives the terminal back as it was (also done by the destructor).
  void stop();
  bool started() const { return screen_ != nullptr; }

  // The terminal's file descriptor (keys are read from it), and its modes from before start():
  // what a signal handler that cannot run stop() puts back. -1 when not started.
  int fd() const;
  const struct termios& shellModes() const { return shellModes_; }

  // The grid the screens are drawn into: the terminal without its help line.
  int width() const;
  int height() const;

  // Draws `canvas`. A picture that differs from the last one shown is drawn on a cleared
  // terminal, whole: nothing of the frame before stays, whatever the terminal holds. The same
  // picture again writes nothing.
  void show(const Canvas& canvas);

  // Reads the keys waiting on the terminal (the loop calls it when fd() is readable).
  std::function<void(Key)> onKey;
  std::function<void()> onQuit;
  void readKeys();

 private:
  int pairFor(const Cell& cell);
  std::FILE* tty_ = nullptr;
  struct screen* screen_ = nullptr;
  struct termios shellModes_ {};
  std::map<std::pair<int, int>, int> pairs_;
  std::optional<Canvas> shown_;
};

// The remote-control key for a keyboard key as ncurses reports it; none for keys without one.
std::optional<Key> keyFromKeyboard(int code);
