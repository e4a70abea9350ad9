#pragma once
// Small text helpers for reading the receiver's files line by line.

#include <string>

// `text` without the blanks, tabs and line ends at both its ends.
inline std::string trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
