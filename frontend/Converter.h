#pragma once
// Skin converters, looked up by name: <convert type="tolSysInfo">Version</convert> in a skin
// widget with a source shows registerConverter("tolSysInfo", ...)'s answer for "Version". A module
// (the distribution's menu plugin) registers its converters at start-up. A skin naming a converter
// nobody registered shows nothing there and logs it.

#include <functional>
#include <optional>
#include <string>

using Converter = std::function<std::string(const std::string& argument)>;

void registerConverter(const std::string& type, Converter converter);
std::optional<std::string> convert(const std::string& type, const std::string& argument);
