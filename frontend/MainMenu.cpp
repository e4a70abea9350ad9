#include "frontend/MainMenu.h"

#include "frontend/ActionMap.h"
#include "frontend/Language.h"
#include "frontend/MenuList.h"
#include "frontend/MenuScreen.h"
#include "frontend/PluginBrowser.h"
#include "frontend/Session.h"

namespace {

const char* const kSkin =
    R"(<screen name="MainMenu" position="center,center" size="500,300" title="Main menu">
  <widget name="menu" position="10,10" size="480,280" font="Regular;22" itemHeight="30"/>
</screen>)";

}  // namespace

MainMenu::MainMenu(Session& owner) : Screen(owner, kSkin) {
  setTitle(frontendTranslate("Main menu"));
  add<MenuList>("menu", std::vector<std::string>{frontendTranslate("Plugins"),
                                                 frontendTranslate("Extended")});
  add<ActionMap>("actions", std::vector<std::string>{"OkCancelActions"},
                 ActionMap::Actions{{"ok", [this] { ok(); }}, {"cancel", [this] { close(); }}});
}

void MainMenu::ok() {
  if (get<MenuList>("menu").getSelectionIndex() == 0) {
    (void)session.open<PluginBrowser>();
  } else {
    (void)session.open<MenuScreen>(std::string("extended"));
  }
}
