#pragma once
// The module's state: one process-wide set of values, made when the front end loads the module
// and gone with the process. Only the functions named beside each value rebind it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/config.h"

namespace plugin {

extern std::string lang;         // the front end's language code ("es_ES")
extern std::string lenguaje;     // its first two characters
extern std::string glenguaje;    // the same; chooses the help file
extern std::string excluidosFW;  // "7.2.001": new-image versions that refuse a restore

// The backup device's mount folder with a trailing "/" ("/media/hdd/"), or "/NA/NA/" (no usable
// device) or "Try device" (the device chooser was left without a choice). Rebound by the device
// discovery, the archive search and the chooser's answer, always together with backuppath.
extern std::string mediapath;
extern std::string backuppath;  // mediapath + "backup/" ("/NA/NA/NA/" without a device)
extern std::string backupfile;  // "tolvanebackup_" + box type + ".tar.gz", fixed at load
extern bool selectdevice;       // more than one mounted partition with a block device was seen

// The partition scan's findings (written by chkDevices), the page builder's green-key flag and
// the online-flashing folders (written by the checks before online flashing).
extern bool net;
extern int mont;
extern bool verde;
extern std::string imagePath;
extern std::string flashPath;

// The image-source selection of the last step-1 page; null until the first one.
extern std::unique_ptr<ConfigSelection> selusbs;

// The six backup options: outside the settings tree, never saved, back to their defaults at
// every load.
extern ConfigYesNo copychannels;
extern ConfigYesNo copyfiles;
extern ConfigYesNo copycam;
extern ConfigYesNo copysettings;
extern ConfigYesNo copyplugins;
extern ConfigYesNo copyxml;

// What the options put into the archive: five comma-separated path lists (the fifth names the
// plugin and skin parent folders), and the plugin and skin folder names never backed up.
extern std::vector<std::string> rutascopia;
extern std::string protegidos;

// The menu plugin's model description ("hardinfo" module), bound at load.
extern std::function<std::string(bool)> tipoModelo;

// Gives every value above its load-time value (the module start-up calls it once).
void resetState(const std::string& boxType);

}  // namespace plugin
