#pragma once
// The image's version, the receiver's address and the model table.

#include <string>
#include <utility>

namespace plugin {

std::string getsoversion();  // "7.2.001", or "NA" when the version or the build gives no text
std::string getInfoNet();    // "192.168.1.10", or "NA"

// (USB-update folder, instructions text) for a model number from the model table
// "/usr/lib/enigma2/python/Plugins/Extensions/graviks/configbox.conf" (windows-1252); "" for
// what the table lacks.
std::pair<std::string, std::string> infoboxnum(const std::string& xnumero);
// The same lookup in a table's text, already converted to UTF-8.
std::pair<std::string, std::string> infoboxnumDe(const std::string& contenido,
                                                 const std::string& xnumero);

// A windows-1252 text as UTF-8; the text as it is when it holds a byte the code page leaves
// undefined.
std::string fromWindows1252(const std::string& text);

}  // namespace plugin
