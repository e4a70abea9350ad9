#pragma once
// Keys to actions. A key is mapped, through the keymap, to an action name in each context
// ("ColorActions": RED -> "red"); a screen's action map binds some of those names to methods.
// Of all the active action maps of the top screen, the one with the lowest priority number that
// binds the action a key maps to in one of its contexts takes the key, and only that one; on a
// tie the map registered first wins.
//
// The keymap, as the real front end's:
//   OkCancelActions        OK ok, EXIT cancel
//   SetupActions           OK ok, EXIT cancel, GREEN save, LEFT left, RIGHT right
//   ColorActions           RED red, GREEN green, YELLOW yellow, BLUE blue
//   DirectionActions       UP up, DOWN down, LEFT left, RIGHT right
//   InfobarTeletextActions TEXT startTeletext
//   ConfigListActions      LEFT left, RIGHT right (the config list's own)
//   NumberActions          0..9 "0".."9"
//   MenuActions            MENU menu

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/GUIComponent.h"
#include "frontend/Keys.h"

class ActionMap : public Component {
 public:
  using Actions = std::map<std::string, std::function<void()>>;
  ActionMap(std::vector<std::string> contexts, Actions actions, int prio = 0);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  int prio() const { return prio_; }
  const std::vector<std::string>& contexts() const { return contexts_; }
  const Actions& actions() const { return actions_; }

  // The action this map binds for `key`, if any (in its contexts' order).
  std::optional<std::string> actionFor(Key key) const;

 private:
  std::vector<std::string> contexts_;
  Actions actions_;
  int prio_;
  bool enabled_ = true;
};

// The action names that `key` maps to in `context`, from the keymap above.
std::vector<std::string> keymapActions(const std::string& context, Key key);
