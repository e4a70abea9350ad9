/*
 * Turns the mounted partitions into menu rows and closes the screen with the mount folder of the
 * chosen one. Two parallel vectors, one of texts and one of folders, are filled together in
 * getList, so a menu index is also the index of its folder in ok. The list is filled when layout
 * finishes, once the constructor has added the menu it is written to.
 */
#include "wizard/getDevices.h"

#include "frontend/ActionMap.h"
#include "frontend/Button.h"
#include "frontend/Label.h"
#include "frontend/Log.h"
#include "frontend/MenuList.h"
#include "frontend/Module.h"
#include "frontend/Session.h"
#include "helpers/modules.h"
#include "state/translation.h"

namespace plugin {

namespace {

constexpr const char* kHddSetupModule = "Plugins.SystemPlugins.DeviceManager.HddSetup";

}  // namespace

std::vector<DeviceRow> deviceRows(const std::vector<Partition>& partitions) {
  std::vector<DeviceRow> rows;
  for (const Partition& partition : partitions) {
    if (partition.device == "None") continue;
    rows.push_back({partition.description + " - " + partition.mountpoint, partition.mountpoint});
  }
  return rows;
}

getDevices::getDevices(Session& owner) : Screen(owner, skin) {
  setTitle(_("Try device"));
  add<Button>("key_green", _("Check mounts"));
  add<Button>("key_red", _("Exit"));
  add<Label>("info-label",
             _("By default /media/hdd is selected.\nSelect /media/usb if you want to change "
               "device"));
  add<MenuList>("deviceList", devicelist);
  add<ActionMap>("actions", std::vector<std::string>{"OkCancelActions", "ColorActions"},
                 ActionMap::Actions{
                     {"ok", [this] { ok(); }},
                     {"green", [this] { green(); }},
                     {"red", [this] { quit(); }},
                     {"cancel", [this] { quit(); }},
                 },
                 -2);
  onLayoutFinish.push_back([this] { getList(); });
}

void getDevices::getList() {
  devicelist.clear();
  mountpoints_.clear();
  // The rows are a temporary that lives until the loop ends, so their strings can be moved out
  // instead of copied.
  for (DeviceRow& row : deviceRows(harddiskmanager.getMountedPartitions())) {
    devicelist.push_back(std::move(row.text));
    mountpoints_.push_back(std::move(row.mountpoint));
  }
  get<MenuList>("deviceList").setList(devicelist);
}

void getDevices::ok() {
  const MenuList& rows = get<MenuList>("deviceList");
  if (!rows.getCurrentSelection()) return;
  const int index = rows.getSelectionIndex();
  // Keeps the index inside the folders: with two rows, 0 and 1 pass while -1 and 2 leave the
  // screen open.
  if (index < 0 || static_cast<size_t>(index) >= mountpoints_.size()) return;
  close(mountpoints_[index]);
}

void getDevices::green() {
  std::string failure;
  // The chain stops at the first step that fails: the import, the making of the screen or its
  // opening. Each leaves its reason in failure, so the log entry and the label are dealt with
  // once, below.
  if (auto factory = importName<ScreenFactory>(kHddSetupModule, "HddSetup"); !factory) {
    failure = factory.error().message;
  } else if (std::unique_ptr<Screen> screen = factory.value()(session, {}); !screen) {
    failure = "no screen";
  } else if (auto opened =
                 session.openScreen(std::move(screen), [this](const DialogResult&) { back(); });
             !opened) {
    failure = opened.error().message;
  }
  if (!failure.empty()) {
    frontendLog("getDevices: device manager: " + failure);
    get<Button>("key_green").setText(_(" "));
  }
}

void getDevices::quit() {
  close(std::string("Try device"));
}

}  // namespace plugin
