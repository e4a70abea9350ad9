#pragma once
// Where the front end keeps its files, as on a receiver.

#include <string>

enum Scope {
  SCOPE_PLUGINS,   // "/usr/lib/enigma2/python/Plugins/"
  SCOPE_LANGUAGE,  // "/usr/share/enigma2/po/" (catalogues <lang>/LC_MESSAGES/<domain>.mo)
  SCOPE_SKIN,      // "/usr/share/enigma2/" (skin_default/buttons/red.png...)
  SCOPE_CONFIG,    // "/etc/enigma2/"
};

// The scope's folder (ending in "/") followed by `base`. The front end's own tests, which run
// outside a receiver box, may move a scope with the environment variable E2_SCOPE_PLUGINS,
// E2_SCOPE_LANGUAGE, E2_SCOPE_SKIN or E2_SCOPE_CONFIG.
std::string resolveFilename(Scope scope, const std::string& base = "");

// True when `path` exists (any kind of file); mode "w" asks for a writable one.
bool fileExists(const std::string& path, const std::string& mode = "r");
