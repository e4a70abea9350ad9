#include "frontend/Keys.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<Key, const char*>, 22> kKeyNames{{
    {Key::Ok, "OK"},         {Key::Exit, "EXIT"},   {Key::Red, "RED"},   {Key::Green, "GREEN"},
    {Key::Yellow, "YELLOW"}, {Key::Blue, "BLUE"},   {Key::Up, "UP"},     {Key::Down, "DOWN"},
    {Key::Left, "LEFT"},     {Key::Right, "RIGHT"}, {Key::Text, "TEXT"}, {Key::Menu, "MENU"},
    {Key::Digit0, "0"},      {Key::Digit1, "1"},    {Key::Digit2, "2"},  {Key::Digit3, "3"},
    {Key::Digit4, "4"},      {Key::Digit5, "5"},    {Key::Digit6, "6"},  {Key::Digit7, "7"},
    {Key::Digit8, "8"},      {Key::Digit9, "9"},
}};

}  // namespace

std::string keyName(Key key) {
  for (const auto& [known, name] : kKeyNames) {
    if (known == key) return name;
  }
  return "?";
}

std::optional<Key> keyFromName(const std::string& name) {
  for (const auto& [key, known] : kKeyNames) {
    if (name == known) return key;
  }
  return std::nullopt;
}
