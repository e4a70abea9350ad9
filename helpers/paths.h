#pragma once
// Path cleaning and the folders that never go into a backup.

#include <string>

#include "frontend/Result.h"

namespace plugin {

// The path in single quotes when it holds a blank, else unchanged (wildcards stay open to the
// shell). For the plugin's own fixed paths only, none of which holds a quote.
std::string slash(const std::string& laruta);
// The normal form of a lower-case folder name (or comma list of names): the distribution's
// marker, "-hd", "_hd", hyphens, underscores, line feeds, blanks and "/usr/share/enigma2/" removed.
std::string limpiaruta(const std::string& cuala);

// The exclusion list ",name,name,...," in normal form, from the protected names (protegidos) and
// the image's own package list (the text of "/etc/tolvaneP", "" when it is missing).
std::string excluidosDe(const std::string& protegidosTexto, const std::string& paquetes);

// Whether a folder name (already lower-cased and passed through limpiaruta) may be backed up:
// false for "" and for a name of protegidos or of the plugin and skin packages listed in
// "/etc/tolvaneP" (read at every call). Fails when "/etc/tolvaneP" exists but cannot be read.
Result<bool> rutavalida(const std::string& cuala);

}  // namespace plugin
