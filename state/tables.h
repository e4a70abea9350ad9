#pragma once
// The constant tables of the backup: what each option puts into the archive, the plugin and skin
// folders that every image brings (never backed up), and the USB tuner drivers that never go into
// the package list. The module start-up copies the first two into rutascopia and protegidos.

#include <string>
#include <vector>

namespace plugin {

// Five comma-separated path lists: channel lists, front-display icons, softcam files, settings
// and system files, and the plugin and skin parent folders.
std::vector<std::string> rutascopiaTable();
// 64 folder names, each followed by ",".
std::string protegidosText();
// The 25 driver package names, in order.
const std::vector<std::string>& driversUSB();

}  // namespace plugin
