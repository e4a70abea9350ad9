#include "frontend/ActionMap.h"

#include <utility>

namespace {

struct Binding {
  const char* context;
  Key key;
  const char* action;
};

// The front end's keymap: remote-control keys to the action names of each context.
constexpr Binding kKeymap[] = {
    {"OkCancelActions", Key::Ok, "ok"},
    {"OkCancelActions", Key::Exit, "cancel"},
    {"SetupActions", Key::Ok, "ok"},
    {"SetupActions", Key::Exit, "cancel"},
    {"SetupActions", Key::Green, "save"},
    {"SetupActions", Key::Left, "left"},
    {"SetupActions", Key::Right, "right"},
    {"ColorActions", Key::Red, "red"},
    {"ColorActions", Key::Green, "green"},
    {"ColorActions", Key::Yellow, "yellow"},
    {"ColorActions", Key::Blue, "blue"},
    {"DirectionActions", Key::Up, "up"},
    {"DirectionActions", Key::Down, "down"},
    {"DirectionActions", Key::Left, "left"},
    {"DirectionActions", Key::Right, "right"},
    {"InfobarTeletextActions", Key::Text, "startTeletext"},
    {"ConfigListActions", Key::Left, "left"},
    {"ConfigListActions", Key::Right, "right"},
    {"MenuActions", Key::Menu, "menu"},
    {"NumberActions", Key::Digit0, "0"},
    {"NumberActions", Key::Digit1, "1"},
    {"NumberActions", Key::Digit2, "2"},
    {"NumberActions", Key::Digit3, "3"},
    {"NumberActions", Key::Digit4, "4"},
    {"NumberActions", Key::Digit5, "5"},
    {"NumberActions", Key::Digit6, "6"},
    {"NumberActions", Key::Digit7, "7"},
    {"NumberActions", Key::Digit8, "8"},
    {"NumberActions", Key::Digit9, "9"},
};

}  // namespace

std::vector<std::string> keymapActions(const std::string& context, Key key) {
  std::vector<std::string> actions;
  for (const auto& binding : kKeymap) {
    if (binding.key == key && context == binding.context) actions.emplace_back(binding.action);
  }
  return actions;
}

ActionMap::ActionMap(std::vector<std::string> contexts, Actions actions, int prio)
    : contexts_(std::move(contexts)), actions_(std::move(actions)), prio_(prio) {}

std::optional<std::string> ActionMap::actionFor(Key key) const {
  for (const auto& context : contexts_) {
    for (const auto& action : keymapActions(context, key)) {
      if (actions_.count(action)) return action;
    }
  }
  return std::nullopt;
}
