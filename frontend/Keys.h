#pragma once
// The remote control's keys, as the front end receives them.

#include <optional>
#include <string>

enum class Key {
  Ok,
  Exit,
  Red,
  Green,
  Yellow,
  Blue,
  Up,
  Down,
  Left,
  Right,
  Text,
  Menu,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
};

// "OK", "EXIT", "RED", "GREEN", "YELLOW", "BLUE", "UP", "DOWN", "LEFT", "RIGHT", "TEXT", "MENU",
// "0".."9": the names that scenarios and the README use.
std::string keyName(Key key);
std::optional<Key> keyFromName(const std::string& name);
