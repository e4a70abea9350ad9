#pragma once
// Where the backup goes and where the USB stick is.

#include <cstdint>
#include <string>

namespace plugin {

void chkDevices();          // the partition scan: net, mont, mediapath, backuppath, selectdevice
bool getRutaBk();           // the scan; false (with "/NA/NA/") when no backup device exists
bool getRutaRes();          // looks for an existing archive and points mediapath/backuppath at it
std::string SearchUSBcanidate();       // the stick's mount folder with "/", or ""
int64_t Freespace(const std::string& dev);  // free KiB of the file system holding dev; 0 if missing

}  // namespace plugin
