// The software manager's online flashing screen, as far as the update wizard uses it: opened with
// the backup device's mount folder as "destpath", it shows the folder it would download the image
// into and flash from (destpath + "images/flash") and closes on OK or EXIT. The stand-in never
// downloads or flashes anything.

#include <memory>
#include <string>

#include "frontend/ActionMap.h"
#include "frontend/Label.h"
#include "frontend/Language.h"
#include "frontend/Module.h"
#include "frontend/Screen.h"

namespace softwaremanager {
namespace {

constexpr const char* kSkin =
    R"(<screen name="FlashOnline" position="center,center" size="820,300" title="Online flashing">
  <widget name="info" position="20,20" size="780,50" font="Regular;30" halign="center" />
  <widget name="folder" position="20,90" size="780,110" font="Regular;24" />
  <widget name="key_hint" position="20,230" size="780,40" font="Regular;20" halign="center" />
</screen>)";

class FlashOnline : public Screen {
 public:
  FlashOnline(Session& opener, const ScreenArguments& arguments) : Screen(opener, kSkin) {
    setTitle(frontendTranslate("Online flashing"));
    add<Label>("info", frontendTranslate("Online flashing"));
    auto destpath = arguments.find("destpath");
    add<Label>("folder", destpath == arguments.end() ? frontendTranslate("No image folder given")
                                                     : frontendTranslate("Image folder:") + " " +
                                                           destpath->second + "images/flash");
    add<Label>("key_hint", frontendTranslate("OK or EXIT closes"));
    add<ActionMap>(
        "actions", std::vector<std::string>{"OkCancelActions"},
        ActionMap::Actions{{"ok", [this] { close(); }}, {"cancel", [this] { close(); }}});
  }
};

}  // namespace
}  // namespace softwaremanager

E2_MODULE {
  static ModuleInterface module{
      .exports = {{"FlashOnline",
                   ScreenFactory([](Session& session, const ScreenArguments& arguments) {
                     return std::unique_ptr<Screen>(
                         std::make_unique<softwaremanager::FlashOnline>(session, arguments));
                   })}},
  };
  return &module;
}
