#pragma once
// Where the picon renderer looks for channel logos, in order (folders ending in "/").

#include <string>
#include <vector>

extern std::vector<std::string> searchPaths;
