#pragma once
// The update wizard's help screen: the help text in the user's language, with the receiver's
// own instructions put in where the text asks for them; arrows page, any colour key, OK or Exit
// close it.

#include <string>

#include "frontend/Screen.h"

namespace plugin {

// The help text with every "[#prt#]" replaced by the receiver's instructions (or a pointer to
// the maker's instructions when there are none), then every "/media/hdd" of the result, those
// the instructions brought in included, followed by the other folder the receiver may use. Each
// replacement is one pass over its input, so its own text is not replaced again.
std::string textoAyuda(const std::string& texto, const std::string& infobox);

// The help file for a language: "info_<code>.info", else the English one, else the Spanish one,
// in `carpeta`.
std::string archivoAyuda(const std::string& carpeta, const std::string& codigo);

class graviksAyuda : public Screen {
 public:
  static inline std::string skin;  // chosen by the module start-up
  graviksAyuda(Session& session, std::string textoinfo = "");

  void actualiza();  // loads the text, once the layout is applied
  void key_up();
  void key_down();
  void salir();

  std::string infobox;
};

}  // namespace plugin
