#pragma once
// The plugin's shell runners: the one place that starts a command. A value from outside (a
// device path, a file name from a stick, a package name) reaches a shell line only through
// shellQuote.

#include <optional>
#include <string>
#include <vector>

#include "frontend/Result.h"

namespace plugin {

// `value` as one shell word: unchanged when it holds only ASCII letters, digits and the
// characters _ % + = : , . / -, else wrapped in single quotes with each ' written as '\''. The
// empty text gives ''. No character of the result acts as shell syntax or as a wildcard.
std::string shellQuote(const std::string& value);

// Runs `linea` in its own POSIX shell ("/bin/sh -c linea") and waits for it. Gives its exit
// status (128 + n when signal n ended it); fails when the shell cannot be started or waited for.
Result<int> runShellLine(const std::string& linea);
// The same with the standard output read back through a pipe; fails as above and also when the
// command exits with a status other than 0 (the error's exitCode holds it).
Result<std::string> readShellLine(const std::string& linea);

// The commands of `orden`: split at each ";" that stands outside single and double quotes and
// does not follow a backslash. Pieces are not trimmed and empty ones stay ("a;;b" gives three).
std::vector<std::string> splitCommands(const std::string& orden);

// Runs `orden` (one or more commands separated by ";" outside quotes, see splitCommands) with the
// standard output captured in "/tmp/" + guardarlog (default "tempcopy", removed afterwards): the
// first command writes the file, the later ones append to it. Returns the output, with repeated
// folder prefixes shortened to " .../" when `corto`; cut to its first 9000 bytes with its last
// lines and a notice when longer; "Error" (translated; "" with nulo) when it is shorter than two
// bytes or holds "error". guardarlog takes fixed plain file names only: a name with a character
// outside letters, digits, "." , "_" and "-" (or starting with "-") runs nothing and gives the
// error answer.
std::string cargaosinfo(const std::string& orden, bool nulo = false,
                        const std::optional<std::string>& guardarlog = std::nullopt,
                        bool corto = false);

// Runs one line through the shell; "OK" when it exits 0, none otherwise. With guardarlog (a fixed
// plain file name as for cargaosinfo), "\n** " + orden + " **\n" + "0" or "error 101 " + what
// failed + "\n" is appended to "/tmp/" + guardarlog.
std::optional<std::string> cargaosinfo2(
    const std::string& orden, const std::optional<std::string>& guardarlog = std::nullopt);

// The last four pieces of `texto` split at "\n", joined by "\n"; " " with fewer than four.
std::string ulineas(const std::string& texto);

}  // namespace plugin
