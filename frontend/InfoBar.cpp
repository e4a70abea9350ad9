#include "frontend/InfoBar.h"

#include "frontend/ActionMap.h"
#include "frontend/Label.h"
#include "frontend/Language.h"
#include "frontend/MainMenu.h"
#include "frontend/Session.h"

namespace {

const char* const kSkin =
    R"(<screen name="InfoBar" position="0,0" size="1280,720" flags="wfNoBorder">
  <eLabel position="40,560" size="1200,120" backgroundColor="#00101830"/>
  <widget source="global.CurrentTime" render="Label" position="1060,580" size="160,40" font="Regular;28" halign="right" transparent="1"/>
  <widget name="hint" position="60,600" size="900,40" font="Regular;22" transparent="1"/>
</screen>)";

}  // namespace

InfoBar::InfoBar(Session& owner) : Screen(owner, kSkin) {
  add<Label>("hint", frontendTranslate("Press MENU for the main menu"));
  add<ActionMap>("actions", std::vector<std::string>{"MenuActions"},
                 ActionMap::Actions{{"menu", [this] { (void)session.open<MainMenu>(); }}});
}
