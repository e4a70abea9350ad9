#pragma once
// Sizes, dates and marked values as the wizards show and log them.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace plugin {

std::string Humanizer(int64_t size, bool mostrarbytes = false);  // "1.50 Kb", "1023 bytes"
// The file's size as a text, "NA" when it is missing (also when it vanishes before stat).
std::string gettam(const std::string& ruta);
// The file's modification time as formateafecha writes it, "" when it is missing or vanishes.
std::string getfecha(const std::string& ruta, bool corta = false);
// "Monday, 05-January-2026 14:07", or short "Mon. 05-Jan.-2026 14:07", with the weekday and month
// names translated; the present moment without lafecha.
std::string formateafecha(std::optional<std::tm> lafecha = std::nullopt, bool sicorta = false,
                          const std::string& sepa = "-");
// The text between the first `inicio` and the next `fin` (or the next `inicio`); "" when absent.
std::string devStrTm(const std::string& cadena, const std::string& inicio, const std::string& fin);

}  // namespace plugin
