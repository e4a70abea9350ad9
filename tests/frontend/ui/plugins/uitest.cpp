// A test plugin with a screen of its own: a status line that the green key changes after a
// question, a long text that wraps, a timer that reports after two seconds, keys that make the
// receiver reboot (red) or reboot at once (yellow) the way the box's reboot program does, and a
// key that runs a command printing on its standard output and error (blue).
#include <cstdlib>
#include <memory>

#include "frontend/ActionMap.h"
#include "frontend/Label.h"
#include "frontend/MessageBox.h"
#include "frontend/Module.h"
#include "frontend/Screen.h"
#include "frontend/Session.h"
#include "frontend/config.h"
#include "frontend/eTimer.h"

namespace {

const char* const kSkin =
    R"(<screen name="UiTestScreen" position="center,center" size="1280,720" title="UI test" flags="wfNoBorder">
  <widget source="Title" render="Label" position="0,0" size="1280,40" halign="center" font="Regular;24"/>
  <widget name="status" position="100,100" size="600,40" font="Regular;22"/>
  <widget name="later" position="100,160" size="600,40" font="Regular;22"/>
  <widget name="long" position="100,240" size="300,200" font="Regular;22"/>
  <widget name="key_green" position="900,660" size="200,40" font="Regular;22" halign="center" borderColor="#00198132" borderWidth="1" transparent="1"/>
</screen>)";

class UiTestScreen : public Screen {
 public:
  explicit UiTestScreen(Session& owner) : Screen(owner, kSkin) {
    setTitle("UI test");
    add<Label>("status", "Ready");
    add<Label>("later", "");
    add<Label>("long", "The quick brown fox jumps over the lazy dog near the riverbank");
    add<Label>("key_green", "Go on");
    add<ActionMap>("actions", std::vector<std::string>{"OkCancelActions", "ColorActions"},
                   ActionMap::Actions{
                       {"green", [this] { ask(); }},
                       {"red", [] { (void)std::system("kill -USR1 \"$E2_FRONTEND_PID\""); }},
                       {"yellow", [] { (void)std::system("kill -USR2 \"$E2_FRONTEND_PID\""); }},
                       {"blue", [this] { runCommand(); }},
                       {"cancel", [this] { close(); }},
                   });
    timer_.callback.push_back([this] { get<Label>("later").setText("Timer fired"); });
    onLayoutFinish.push_back([this] { timer_.start(2000, true); });
  }

 private:
  // A command that prints on its standard output and error, as the plugin's unpacker does.
  void runCommand() {
    (void)std::system("echo 'uitest: the command prints'; echo 'uitest: the command warns' >&2");
    get<Label>("status").setText("Finished");
  }
  void ask() {
    (void)session.openWithCallback<MessageBox>(
        [this](const DialogResult& answer) {
          bool yes = std::holds_alternative<bool>(answer) && std::get<bool>(answer);
          get<Label>("status").setText(yes ? "Done" : "Not done");
          // A settings change that only a saving shutdown writes to the settings file.
          config.misc.find<ConfigText>("epgcache_filename")->setValue("/media/usb/epg.dat");
          config.misc.find<ConfigText>("epgcache_filename")->save();
        },
        std::string("Really go on?"), MessageBox::TYPE_YESNO);
  }
  eTimer timer_;
};

class UiTestWizard : public Screen {
 public:
  UiTestWizard(Session& owner, const std::string& argument)
      : Screen(
            owner,
            R"(<screen name="UiTestWizard" position="center,center" size="600,300" title="UI test wizard">
  <widget name="text" position="10,10" size="580,280" font="Regular;22"/>
</screen>)") {
    add<Label>("text", "First start of the UI test plugin: " + argument);
    add<ActionMap>("actions", std::vector<std::string>{"OkCancelActions"},
                   ActionMap::Actions{{"ok", [this] { close(); }}});
  }
};

std::vector<PluginDescriptor> descriptors(const PluginArguments&) {
  PluginDescriptor menu;
  menu.name = "UI test plugin";
  menu.description = "A plugin with a screen";
  menu.where = {PluginDescriptor::WHERE_PLUGINMENU};
  menu.fnc = SessionFunction([](Session& session) { (void)session.open<UiTestScreen>(); });

  PluginDescriptor extended;
  extended.name = "UI test plugin";
  extended.where = {PluginDescriptor::WHERE_MENU};
  extended.fnc = MenuFunction([](const std::string& menuid) {
    if (menuid != "extended") return std::vector<MenuEntry>{};
    return std::vector<MenuEntry>{{"UI test entry",
                                   [](Session& session) { (void)session.open<UiTestScreen>(); },
                                   "uitest", 40}};
  });

  PluginDescriptor wizard;
  wizard.name = "UI test wizard";
  wizard.where = {PluginDescriptor::WHERE_WIZARD};
  wizard.fnc =
      WizardEntry{3,
                  [](Session& session, const std::string& argument) -> std::unique_ptr<Screen> {
                    return std::make_unique<UiTestWizard>(session, argument);
                  },
                  "hello"};
  return {menu, extended, wizard};
}

}  // namespace

E2_MODULE {
  static ModuleInterface module{[] { return Result<void>(); }, descriptors, {}};
  return &module;
}
