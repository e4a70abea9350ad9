// The restored settings file adapted to the new image.

#include "frontend/Directories.h"
#include "frontend/Language.h"
#include "frontend/config.h"
#include "helpers/files.h"
#include "helpers/strings.h"
#include "restore/FirstUpdate.h"
#include "restore/restorelog.h"
#include "restore/settings.h"

namespace plugin {

namespace {

constexpr const char* kSettings = "/etc/enigma2/settings";

std::string currentLanguage() {
  if (auto* element = config.osd.find("language")) return element->toString();
  return language.getLanguage();
}

}  // namespace

Result<void> FirstUpdate::replace_in_file(const std::string& filename, const std::string& oldtext,
                                          const std::string& newtext) {
  if (!fileExists(filename)) return Error{filename + ": no such file"};
  auto text = readFile(filename);
  if (!text) return text.error();
  return replaceFile(filename, replaceText(text.value(), oldtext, newtext));
}

void FirstUpdate::ajustasettings() {
  const auto failed = [this](const std::string& message) {
    logLine(logPath(), "->ERROR [" + message + "]");
  };
  if (!fileExists(kSettings)) return failed(std::string(kSettings) + ": no such file");
  auto settings = readFile(kSettings);
  if (!settings) return failed(settings.error().message);

  const SettingsFacts facts{
      [](const std::string& path) { return fileExists(path); },
      [](const std::string& path) -> std::optional<std::string> {
        auto text = readFile(path);
        if (!text) return std::nullopt;
        return text.value();
      },
      currentLanguage(),
  };
  if (auto written = replaceFile(kSettings, adjustSettingsText(settings.value(), facts)); !written)
    return failed(written.error().message);
  logLine(logPath(), "->SETTINGS file UPDATED");
}

}  // namespace plugin
