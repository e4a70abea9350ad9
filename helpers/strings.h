#pragma once
// Text work on 8-bit strings, as the plugin does it on paths, lists and listings: every
// replacement runs left to right over the text once, without overlapping matches.

#include <string>
#include <vector>

namespace plugin {

void replaceAll(std::string& text, const std::string& from, const std::string& to);
// The same, on a copy: every non-overlapping occurrence of `from`, left to right, replaced by `to`;
// "" replaces nothing.
std::string replaceText(std::string text, const std::string& from, const std::string& to);
void removeAll(std::string& text, const std::string& what);
std::string lower(std::string text);  // ASCII letters only
// The pieces between the separators; empty pieces stay ("a,,b" gives three).
std::vector<std::string> split(const std::string& text, char separator);
// Without white space (blanks, tabs, line ends) at either end.
std::string strip(const std::string& text);

}  // namespace plugin
