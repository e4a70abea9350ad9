#pragma once
// Path cleaning and the folders that never go into a backup.

#include <string>

namespace plugin {

std::string slash(const std::string& laruta);       // single quotes when the path holds a blank
std::string limpiaruta(const std::string& cuala);   // the normal form of a folder name
bool rutavalida(const std::string& cuala);          // false for "" and for excluded names

}  // namespace plugin
