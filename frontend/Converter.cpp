#include "frontend/Converter.h"

#include <exception>
#include <map>
#include <set>

#include "frontend/Log.h"

namespace {

std::map<std::string, Converter>& converters() {
  static auto* registry = new std::map<std::string, Converter>;
  return *registry;
}

}  // namespace

void registerConverter(const std::string& type, Converter converter) {
  converters()[type] = std::move(converter);
}

std::optional<std::string> convert(const std::string& type, const std::string& argument) {
  auto it = converters().find(type);
  if (it == converters().end() || !it->second) {
    static std::set<std::string> reported;  // a skin is drawn often: say it once per type
    if (reported.insert(type).second) frontendLog("skin: no converter " + type);
    return std::nullopt;
  }
  try {
    return it->second(argument);
  } catch (const std::exception& raised) {
    frontendLog("skin: converter " + type + "(" + argument + ") raised: " + raised.what());
  } catch (...) {
    frontendLog("skin: converter " + type + "(" + argument + ") raised");
  }
  return std::nullopt;
}
