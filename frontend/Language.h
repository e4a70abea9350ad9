#pragma once
// The user's language, from config.osd.language ("en_GB", "es_ES"...).

#include <string>

class Language {
 public:
  // The value of config.osd.language; "en_GB" when that element is missing.
  std::string getLanguage() const;
};
extern Language language;

// Sets a UTF-8 locale (LC_ALL "C.UTF-8", so that the LANGUAGE variable chooses the catalogue) and
// binds the front end's "enigma2" domain to SCOPE_LANGUAGE as the default domain. The front-end
// program calls it at start; a test calls it after moving SCOPE_LANGUAGE.
void setupTranslation();

// The front end's own translation ("enigma2" domain). Empty text gives empty text (a catalogue
// lookup of "" would give its header).
std::string frontendTranslate(const std::string& text);
