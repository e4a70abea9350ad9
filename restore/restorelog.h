#pragma once
// The restore log "tolvanegraviks.log" in the backup folder: the restore appends one entry per
// step. Entries are written as they stand (a quote or a backslash in a path or a package name
// reaches the log unchanged); a log that cannot be written loses the entry and the restore goes on.

#include <string>

namespace plugin {

inline constexpr const char* kRestoreLog = "tolvanegraviks.log";
inline constexpr const char* kRestoreLogCopy = "tolvanegraviks.log.bk";

// `text` and a line end, appended.
void logLine(const std::string& log, const std::string& text);
// `text` appended as it is, with no line end ("\n-> INFO[...]" entries).
void logDirect(const std::string& log, const std::string& text);
// The system's date line, appended.
void logDate(const std::string& log);
// The log copied over "tolvanegraviks.log.bk" in the same folder.
void copyLog(const std::string& backupFolder);

}  // namespace plugin
