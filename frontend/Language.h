#pragma once
// The user's language, from config.osd.language ("en_EN", "es_ES"...).

#include <string>

class Language {
 public:
  std::string getLanguage() const;
};
extern Language language;

// The front end's own translation ("enigma2" domain); the front end binds that domain to
// SCOPE_LANGUAGE at start and sets a UTF-8 locale, so that the LANGUAGE variable chooses the
// catalogue. Empty text gives empty text (a catalogue lookup of "" would give its header).
std::string frontendTranslate(const std::string& text);
