#include "frontend/Directories.h"

#include <unistd.h>
#include <cstdlib>

namespace {

struct ScopeFolder {
  const char* variable;
  const char* folder;
};

ScopeFolder scopeFolder(Scope scope) {
  switch (scope) {
    case SCOPE_PLUGINS:
      return {"E2_SCOPE_PLUGINS", "/usr/lib/enigma2/python/Plugins/"};
    case SCOPE_LANGUAGE:
      return {"E2_SCOPE_LANGUAGE", "/usr/share/enigma2/po/"};
    case SCOPE_SKIN:
      return {"E2_SCOPE_SKIN", "/usr/share/enigma2/"};
    case SCOPE_CONFIG:
      return {"E2_SCOPE_CONFIG", "/etc/enigma2/"};
  }
  return {"", "/"};
}

}  // namespace

std::string resolveFilename(Scope scope, const std::string& base) {
  ScopeFolder where = scopeFolder(scope);
  const char* moved = std::getenv(where.variable);
  std::string folder = moved && *moved ? moved : where.folder;
  if (folder.back() != '/') folder += '/';
  return folder + base;
}

bool fileExists(const std::string& path, const std::string& mode) {
  return ::access(path.c_str(), mode == "w" ? W_OK : F_OK) == 0;
}
