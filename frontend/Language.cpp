#include "frontend/Language.h"

#include <libintl.h>
#include <clocale>

#include "frontend/Directories.h"
#include "frontend/Log.h"
#include "frontend/config.h"

Language language;

std::string Language::getLanguage() const {
  if (auto* setting = config.osd.find<ConfigText>("language")) return setting->value();
  return "en_GB";
}

void setupTranslation() {
  if (!std::setlocale(LC_ALL, "C.UTF-8")) {
    frontendLog("language: the locale C.UTF-8 is missing; texts stay untranslated");
  }
  std::string folder = resolveFilename(SCOPE_LANGUAGE);
  ::bindtextdomain("enigma2", folder.c_str());
  ::bind_textdomain_codeset("enigma2", "UTF-8");
  ::textdomain("enigma2");
}

std::string frontendTranslate(const std::string& text) {
  if (text.empty()) return text;
  return ::dgettext("enigma2", text.c_str());
}
