#pragma once
// What goes into the backup archive, and the archive command.

#include <string>

#include "frontend/Result.h"

namespace plugin {

// The command "tar -cvzf <archive> <paths>" for the options as they stand; writes "/etc/plugins"
// and "/tmp/rutascopiar" on the way. Fails when the user list cannot be read, the package list
// cannot be had or "/etc/plugins" cannot be written.
Result<std::string> procesacopia(const std::string& archivo);

// The subfolders of a plugin or skin parent folder worth keeping, as " 'path'" words.
Result<std::string> devcarpetas(const std::string& ruta);

}  // namespace plugin
