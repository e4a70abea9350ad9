#pragma once
// Sizes, dates and marked values as the wizards show and log them.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace plugin {

std::string Humanizer(int64_t size, bool mostrarbytes = false);     // "1.50 Kb", "1023 bytes"
std::string gettam(const std::string& ruta);                        // size text, "NA" if missing
std::string getfecha(const std::string& ruta, bool corta = false);  // date text, "" if missing
std::string formateafecha(std::optional<std::tm> lafecha = std::nullopt, bool sicorta = false,
                          const std::string& sepa = "-");
// The text between the first `inicio` and the next `fin` (or the next `inicio`); "" when absent.
std::string devStrTm(const std::string& cadena, const std::string& inicio, const std::string& fin);

}  // namespace plugin
