// The distribution's control panel for extra plugins: the screen class "TolvanePlug" for other
// plugins (the restore offers it after reinstalling the user's packages) and an entry of its own
// in the plugin menu.

#include <memory>

#include "distro/TolvanePlug/TolvanePlug.h"
#include "frontend/Language.h"
#include "frontend/Log.h"
#include "frontend/Module.h"
#include "frontend/Session.h"

namespace tolvaneplug {
namespace {

std::unique_ptr<Screen> makeTolvanePlug(Session& session, const ScreenArguments&) {
  return std::make_unique<TolvanePlug>(session);
}

void openFromMenu(Session& session) {
  auto opened = session.openScreen(makeTolvanePlug(session, {}));
  if (!opened) frontendLog("TolvanePlug: " + opened.error().message);
}

std::vector<PluginDescriptor> descriptors(const PluginArguments&) {
  PluginDescriptor menu;
  menu.name = frontendTranslate("Tolvane extra plugins");
  menu.description = frontendTranslate("Install the feed's extra plugins");
  menu.where = {PluginDescriptor::WHERE_PLUGINMENU};
  menu.fnc = SessionFunction(openFromMenu);
  return {menu};
}

}  // namespace
}  // namespace tolvaneplug

E2_MODULE {
  static ModuleInterface module{
      .Plugins = tolvaneplug::descriptors,
      .exports = {{"TolvanePlug", ScreenFactory(tolvaneplug::makeTolvanePlug)}},
  };
  return &module;
}
