#pragma once
// Whole files by their full path, for the tests that look at a receiver box's own files.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace plugin {

// The bytes of `path`; "" when it cannot be read.
inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes `text` to `path` as it is, making the folders on the way.
inline void write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace plugin
