#pragma once
// The plugin's shell runners: the one place that starts a command. A value from outside (a
// device path, a file name from a stick, a package name) reaches a shell line only through
// shellQuote.

#include <optional>
#include <string>

namespace plugin {

// `value` as one shell word: wrapped in single quotes, each ' written as '\''.
std::string shellQuote(const std::string& value);

// Runs `orden` (one or more commands separated by ";" outside quotes) with the output captured
// in "/tmp/" + guardarlog (default "tempcopy", removed afterwards); returns the output, cut to
// 9000 bytes with its last lines and a notice when longer; "Error" (or "" with nulo) when it is
// empty or holds "error". guardarlog takes fixed file names only.
std::string cargaosinfo(const std::string& orden, bool nulo = false,
                        const std::optional<std::string>& guardarlog = std::nullopt,
                        bool corto = false);

// Runs one line through the shell; "OK" when it exits 0, none otherwise. With guardarlog, a
// record of the command goes to "/tmp/" + guardarlog.
std::optional<std::string> cargaosinfo2(const std::string& orden,
                                        const std::optional<std::string>& guardarlog = std::nullopt);

// The last four pieces of `texto` split at "\n", joined by "\n"; " " with fewer than four.
std::string ulineas(const std::string& texto);

}  // namespace plugin
