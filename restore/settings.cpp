#include "restore/settings.h"

#include "helpers/strings.h"

namespace plugin {

namespace {

// The text between a line's first and second "=" (the rest of the line after a lone "="), as it
// stands; none when the line has no "=".
std::optional<std::string> lineValue(const std::string& line) {
  size_t first = line.find('=');
  if (first == std::string::npos) return std::nullopt;
  size_t second = line.find('=', first + 1);
  return line.substr(first + 1,
                     second == std::string::npos ? std::string::npos : second - first - 1);
}

struct Scan {
  std::string primarySkin = "/skin.xml";
  std::string displaySkin = "/skin.xml";
  std::optional<std::string> languageLine;
  bool keepDefault = true;
  bool finalNewline = true;
};

Scan scanSettings(const std::string& settings) {
  Scan scan;
  size_t start = 0;
  while (start < settings.size()) {
    size_t end = settings.find('\n', start);
    if (end == std::string::npos) scan.finalNewline = false;
    std::string line = settings.substr(start, end == std::string::npos ? end : end - start);
    start = end == std::string::npos ? settings.size() : end + 1;

    const auto meets = [&](const char* key) {
      return line.find(key) != std::string::npos && line.rfind("#", 0) != 0;
    };
    if (meets("config.skin.primary_skin"))
      if (auto value = lineValue(line)) scan.primarySkin = "/usr/share/enigma2/" + *value;
    if (meets("config.skin.display_skin"))
      if (auto value = lineValue(line)) scan.displaySkin = "/usr/share/enigma2/display/" + *value;
    if (meets("config.misc.graviks_skin_default"))
      if (auto value = lineValue(line); value && lower(*value) == "false") scan.keepDefault = false;
    if (meets("config.osd.language")) scan.languageLine = line;
  }
  return scan;
}

}  // namespace

std::string adjustSettingsText(const std::string& settings, const SettingsFacts& facts) {
  const Scan scan = scanSettings(settings);

  bool skinInfo = false;
  const std::string infoPath = replaceText(scan.primarySkin, "skin.xml", "skin.info");
  if (facts.exists(infoPath))
    if (auto info = facts.read(infoPath))
      skinInfo = lower(*info).find("tolvane") != std::string::npos;

  std::string text = settings;
  if (!facts.exists(scan.primarySkin) || scan.keepDefault || !skinInfo)
    text = replaceText(text, "config.skin.primary_skin", "# config.skin.old_primary_skin");
  if (!facts.exists(scan.displaySkin) || scan.keepDefault)
    text = replaceText(text, "config.skin.display_skin", "# config.skin.old_display_skin");
  text = replaceText(text, "config.skin.old_primary_skin", "# config.skin.old_primary_skin");
  text =
      replaceText(text, "config.misc.graviks_skin_default", "# config.misc.graviks_skin_default");

  const std::string languageLine = "config.osd.language=" + facts.language;
  if (scan.languageLine) return replaceText(text, *scan.languageLine, languageLine);
  if (!scan.finalNewline) text += "\n";
  return text + languageLine;
}

}  // namespace plugin
