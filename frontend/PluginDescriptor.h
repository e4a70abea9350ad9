#pragma once
// What a plugin module tells the front end about itself: one descriptor per place it appears.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class Session;
class Screen;

// An entry of a menu: title, what it opens, its id and its weight (order in the menu).
struct MenuEntry {
  std::string title;
  std::function<void(Session&)> fnc;
  std::string id;
  int weight = 50;
};

// WHERE_MENU: given the id of the menu being built ("extended", "setup"...), the entries for it.
using MenuFunction = std::function<std::vector<MenuEntry>(const std::string& menuid)>;
// WHERE_PLUGINMENU, WHERE_EXTENSIONSMENU: opens the plugin on the session.
using SessionFunction = std::function<void(Session&)>;
// WHERE_WIZARD: the first-start wizard (priority, the screen to open, a text argument). The front
// end makes the screen with the session and the text.
struct WizardEntry {
  int priority = 0;
  std::function<std::unique_ptr<Screen>(Session&, const std::string& message)> screen;
  std::string argument;
};

struct PluginDescriptor {
  enum Where {
    WHERE_PLUGINMENU,
    WHERE_EXTENSIONSMENU,
    WHERE_MENU,
    WHERE_WIZARD,
    WHERE_SESSIONSTART,
  };

  std::string name;
  std::string description;
  std::vector<Where> where;
  std::string icon;  // file name in the plugin's folder
  bool needsRestart = false;
  std::variant<std::monostate, MenuFunction, SessionFunction, WizardEntry> fnc;

  // Set by the loader: the plugin's folder ("/usr/lib/enigma2/python/Plugins/Extensions/graviks/").
  std::string path;
};

// The keyword arguments the loader passes to a module's Plugins(); plugins ignore them.
using PluginArguments = std::map<std::string, std::string>;
