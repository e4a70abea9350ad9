#pragma once
// The terminal a person uses the front end in (ncursesw): draws a canvas with its colours
// approximated to what the terminal offers, and turns keyboard keys into remote-control keys.
// The last row is a help line with the keys.
//
// Keyboard: Enter OK; Escape or Backspace EXIT; arrows; F1..F4 or r/g/y/b RED/GREEN/YELLOW/BLUE;
// t TEXT; m MENU; 0-9 the digits; q quits the program.

#include <functional>
#include <map>
#include <utility>

#include "frontend/Canvas.h"
#include "frontend/Keys.h"
#include "frontend/Result.h"

class Terminal {
 public:
  Terminal() = default;
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Takes over the terminal; fails when standard input or output is no terminal.
  Result<void> start();
  // Gives the terminal back as it was (also done by the destructor).
  void stop();

  // The grid the screens are drawn into: the terminal without its help line.
  int width() const;
  int height() const;

  void show(const Canvas& canvas);

  // Reads the keys waiting on standard input (the loop calls it when input is readable).
  std::function<void(Key)> onKey;
  std::function<void()> onQuit;
  void readKeys();

 private:
  int pairFor(const Cell& cell);
  bool started_ = false;
  std::map<std::pair<int, int>, int> pairs_;
};

// The remote-control key for a keyboard key as ncurses reports it; none for keys without one.
std::optional<Key> keyFromKeyboard(int code);
