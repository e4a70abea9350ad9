// The device manager's screen, as far as the update wizard's device chooser uses it: it lists the
// partitions mounted under "/media/" (description, mount point, device) and closes on OK or EXIT.

#include <memory>
#include <string>
#include <vector>

#include "frontend/ActionMap.h"
#include "frontend/Harddisk.h"
#include "frontend/Label.h"
#include "frontend/Language.h"
#include "frontend/MenuList.h"
#include "frontend/Module.h"
#include "frontend/Screen.h"

namespace devicemanager {
namespace {

constexpr const char* kSkin =
    R"(<screen name="HddSetup" position="center,center" size="900,500" title="Device manager">
  <widget name="list" position="20,20" size="860,360" font="Regular;24" itemHeight="40" scrollbarMode="showOnDemand" />
  <widget name="info" position="20,400" size="860,40" font="Regular;22" />
  <widget name="key_hint" position="20,450" size="860,40" font="Regular;20" halign="center" />
</screen>)";

class HddSetup : public Screen {
 public:
  explicit HddSetup(Session& opener) : Screen(opener, kSkin) {
    setTitle(frontendTranslate("Device manager"));
    std::vector<std::string> rows;
    for (const Partition& partition : harddiskmanager.getMountedPartitions()) {
      rows.push_back(partition.description + " - " + partition.mountpoint + " - " +
                     partition.device);
    }
    add<Label>("info", rows.empty() ? frontendTranslate("No device is mounted.")
                                    : frontendTranslate("Mounted devices:") + " " +
                                          std::to_string(rows.size()));
    add<MenuList>("list", std::move(rows));
    add<Label>("key_hint", frontendTranslate("OK or EXIT closes"));
    add<ActionMap>(
        "actions", std::vector<std::string>{"OkCancelActions"},
        ActionMap::Actions{{"ok", [this] { close(); }}, {"cancel", [this] { close(); }}});
  }
};

}  // namespace
}  // namespace devicemanager

E2_MODULE {
  static ModuleInterface module{
      .exports = {{"HddSetup", ScreenFactory([](Session& session, const ScreenArguments&) {
                     return std::unique_ptr<Screen>(
                         std::make_unique<devicemanager::HddSetup>(session));
                   })}},
  };
  return &module;
}
