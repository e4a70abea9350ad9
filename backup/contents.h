#pragma once
// What goes into the backup archive, and the archive command.

#include <optional>
#include <string>
#include <vector>

#include "frontend/Result.h"

namespace plugin {

// The backup's log, where the error box of a failed backup sends the user: tar's list of files,
// or why the backup failed.
inline constexpr const char* kBackupLog = "/tmp/gravik.log";

// The archive command and the outside paths it leaves out.
struct OrdenCopia {
  std::string orden;                  // "tar -cvzf <archive> <paths>"
  std::vector<std::string> omitidas;  // paths holding a NUL byte, which would cut the line short
};

// The archive command for the options as they stand; writes "/etc/plugins" and
// "/tmp/rutascopiar" on the way. A path from outside (the user list, the softcam name, the
// settings' folders) that holds a NUL byte is left out and named in `omitidas`: the shell would
// take the NUL as the end of the whole line. Fails when the user list or "/etc/tolvaneP" cannot be
// read, the package list cannot be had (the package manager's own messages are appended to
// kBackupLog) or "/etc/plugins" cannot be written; the old "/etc/plugins" then stays whole.
Result<OrdenCopia> procesacopia(const std::string& archivo);

// The subfolders of the comma-separated parent folders `ruta` worth keeping, as " path" words
// quoted for the shell, in the order of the parents and of their listing. A folder under
// "/usr/share/enigma2/" counts only when it holds "skin.xml" or "skin_display.xml"; names of
// protegidos and "/etc/tolvaneP" are left out. Fails when "/etc/tolvaneP" cannot be read.
Result<std::string> devcarpetas(const std::string& ruta);

// A path from outside as one word of the tar line: quoted for the shell, and written "./" + path
// when it begins with "-", so that tar never reads it as an option.
std::string argumentoTar(const std::string& ruta);

// A path as tar is to be given it. One that ends in "/" and stands for a link to a folder (an
// image can keep the softcam's folder "/etc/tuxbox/config" behind a link to "/var/keys") gets "."
// appended: tar then stores the folder's files under the path's own name, where it would store the
// link alone, and a new image gets them back wherever it keeps that folder. Any other path,
// wildcards included, comes back unchanged.
std::string carpetaTrasEnlace(const std::string& ruta);

// "/etc/plugins" from the output of "opkg list-installed": the first word of each line that holds
// "enigma2-plugin", "openvpn" or "rclone", one per line, without the USB tuner drivers.
std::string listaPaquetes(const std::string& salidaOpkg);

// The entries of the user backup list "/etc/TolvaneGraviks.xml" (paths separated by line feeds,
// carriage returns or commas), blanks at both ends removed, empty ones dropped.
std::vector<std::string> rutasUsuario(const std::string& texto);

// The softcam program named by "/etc/.BinCamd" ("/usr/bin/" + name), none for an empty name and
// for the softcams the option already takes (names beginning "CCcam", "oscam", "Oscam", "sbox").
std::optional<std::string> rutaSoftcam(const std::string& contenido);

}  // namespace plugin
