#pragma once
// The restored settings file adapted to the new image, as edits of its text: the skins kept only
// when installed and chosen, the plugin's own key and an old skin key commented out, the language
// line set to the language the new image runs with.

#include <functional>
#include <optional>
#include <string>

namespace plugin {

// What the adjustment asks of the receiver: whether a file exists, the text of a skin's info file
// (none when it cannot be read), and the language the front end runs with ("es_ES").
struct SettingsFacts {
  std::function<bool(const std::string& path)> exists;
  std::function<std::optional<std::string>(const std::string& path)> read;
  std::string language;
};

// The settings text after the adjustment: every edit is made on this one text, in order, and the
// language line is appended when the file has none (after a "\n" when its last line lacks one).
std::string adjustSettingsText(const std::string& settings, const SettingsFacts& facts);

}  // namespace plugin
