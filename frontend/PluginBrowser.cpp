#include "frontend/PluginBrowser.h"

#include "frontend/ActionMap.h"
#include "frontend/Keys.h"
#include "frontend/Label.h"
#include "frontend/Language.h"
#include "frontend/Log.h"
#include "frontend/MenuList.h"
#include "frontend/PluginComponent.h"
#include "frontend/Session.h"

namespace {

const char* const kSkin =
    R"(<screen name="PluginBrowser" position="center,center" size="800,500" title="Plugins">
  <widget name="list" position="10,10" size="780,400" font="Regular;22" itemHeight="30"/>
  <eLabel position="10,420" size="780,1" backgroundColor="grey"/>
  <widget name="description" position="10,430" size="780,60" font="Regular;20" transparent="1"/>
</screen>)";

}  // namespace

PluginBrowser::PluginBrowser(Session& owner)
    : Screen(owner, kSkin), plugins_(::plugins.getPlugins(PluginDescriptor::WHERE_PLUGINMENU)) {
  setTitle(frontendTranslate("Plugins"));
  std::vector<std::string> rows;
  for (const auto& plugin : plugins_) rows.push_back(plugin.name);
  add<MenuList>("list", std::move(rows));
  add<Label>("description");
  add<ActionMap>("actions", std::vector<std::string>{"OkCancelActions", "DirectionActions"},
                 ActionMap::Actions{{"ok", [this] { ok(); }},
                                    {"cancel", [this] { close(); }},
                                    {"up", [this] { describe(); }},
                                    {"down", [this] { describe(); }},
                                    {"left", [this] { describe(); }},
                                    {"right", [this] { describe(); }}});
  onShow.push_back([this] { describe(); });
}

void PluginBrowser::describe() {
  int index = get<MenuList>("list").getSelectionIndex();
  get<Label>("description")
      .setText(index < static_cast<int>(plugins_.size())
                   ? plugins_[static_cast<size_t>(index)].description
                   : frontendTranslate("No plugins"));
}

void PluginBrowser::ok() {
  int index = get<MenuList>("list").getSelectionIndex();
  if (index >= static_cast<int>(plugins_.size())) return;
  const PluginDescriptor& plugin = plugins_[static_cast<size_t>(index)];
  if (auto* main = std::get_if<SessionFunction>(&plugin.fnc); main && *main) {
    (*main)(session);
  } else {
    frontendLog("plugin browser: " + plugin.name + " has no main");
  }
}

Result<void> openPluginByName(Session& session, const std::string& name) {
  auto browser = session.open<PluginBrowser>();
  if (!browser) return browser.error();
  const auto& found = browser.value()->plugins();
  for (size_t i = 0; i < found.size(); ++i) {
    if (found[i].name == name) {
      browser.value()->get<MenuList>("list").moveToIndex(static_cast<int>(i));
      session.keyPressed(Key::Ok);
      return {};
    }
  }
  browser.value()->close();
  return Error{"no plugin named '" + name + "' in the plugin menu"};
}
