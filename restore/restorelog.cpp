#include "restore/restorelog.h"

#include <filesystem>

#include "frontend/Log.h"
#include "helpers/files.h"
#include "helpers/runners.h"

namespace plugin {

void logDirect(const std::string& log, const std::string& text) {
  if (auto written = appendToFile(log, text); !written)
    frontendLog("restore log: " + written.error().message);
}

void logLine(const std::string& log, const std::string& text) {
  logDirect(log, text + "\n");
}

void logDate(const std::string& log) {
  if (!isFolder(std::filesystem::path(log).parent_path())) {
    frontendLog("restore log: " + log + ": no such folder");
    return;
  }
  if (!cargaosinfo2("date >> " + shellQuote(log))) frontendLog("restore log: date failed");
}

void copyLog(const std::string& backupFolder) {
  std::error_code ec;
  std::filesystem::copy_file(backupFolder + kRestoreLog, backupFolder + kRestoreLogCopy,
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec)
    frontendLog("restore log: copy to " + backupFolder + kRestoreLogCopy + ": " + ec.message());
}

}  // namespace plugin
