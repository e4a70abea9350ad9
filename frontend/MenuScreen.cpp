#include "frontend/MenuScreen.h"

#include "frontend/ActionMap.h"
#include "frontend/Language.h"
#include "frontend/MenuList.h"
#include "frontend/PluginComponent.h"
#include "frontend/Session.h"

namespace {

const char* const kSkin =
    R"(<screen name="Menu" position="center,center" size="700,450" title="Menu">
  <widget name="menu" position="10,10" size="680,430" font="Regular;22" itemHeight="30"/>
</screen>)";

std::string titleFor(const std::string& menuid) {
  if (menuid.empty()) return frontendTranslate("Menu");
  std::string title = menuid;
  title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
  return frontendTranslate(title);
}

}  // namespace

MenuScreen::MenuScreen(Session& owner, std::string menuid)
    : Screen(owner, kSkin), menuid_(std::move(menuid)), entries_(plugins.menuEntries(menuid_)) {
  setTitle(titleFor(menuid_));
  std::vector<std::string> rows;
  for (const auto& entry : entries_) rows.push_back(entry.title);
  add<MenuList>("menu", std::move(rows));
  add<ActionMap>("actions", std::vector<std::string>{"OkCancelActions"},
                 ActionMap::Actions{{"ok", [this] { ok(); }}, {"cancel", [this] { close(); }}});
}

void MenuScreen::ok() {
  int index = get<MenuList>("menu").getSelectionIndex();
  if (index >= static_cast<int>(entries_.size())) return;
  // A copy: the entry's function may open a screen that outlives this menu.
  auto run = entries_[static_cast<size_t>(index)].fnc;
  if (run) run(session);
}
