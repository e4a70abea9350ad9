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
// A byte below 0x20, or 0x7f.
bool isControlByte(char c);
// The text as a log line can show it: a NUL as "\0", any other control byte as "\x1b".
std::string escapeControlBytes(const std::string& text);

}  // namespace plugin
