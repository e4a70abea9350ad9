#pragma once
// The update wizard screen: a step machine on `paso` (1 Home, 2 Options, 3 Build, 4 Finish, 0
// after a failure). The keys change `paso` and call the page builder `actualiza`, which draws the
// page of the new step and takes its decisions; the backup runs from the single-shot timer
// `TimerTemp` that the step-3 page arms, and green at step 4 hands over to flashing (reboot into
// the receiver's own USB update, or the online flashing screen) or, on the backup-only box type,
// just ends.
//
// The wizard's timers belong to it: going back from step 3 cancels a pending backup, and closing
// the wizard stops both timers, so nothing runs on a closed screen.

#include <string>
#include <vector>

#include "frontend/ConfigList.h"
#include "frontend/Label.h"
#include "frontend/eTimer.h"

namespace plugin {

class graviks : public ConfigListScreen {
 public:
  static inline std::string skin;  // chosen by the module start-up
  explicit graviks(Session& session, int unused = 0);
  ~graviks() override;

  // Keys (the action map "setupActions") and the show hook.
  void iniciar();                 // onShow: draws step 1 at the first show only
  void avanza();                  // green; also the backup run after a good backup
  void atras();                   // red and exit
  void salir();                   // leaving: closes at once, or asks first
  void cancelar(bool respuesta);  // answer of the leaving questions
  void inicia();                  // OK: at step 1, looks for the USB stick again and redraws
  void goDevice();  // yellow: the device chooser, when more than one device is mounted
  void postDevice(const std::string& mediapat);  // the chooser's answer
  void verayuda();                               // blue: the help screen
  void cb_dsat() {}                              // the help screen's answer is not used
  void iniciax();                                // TEXT: the third press opens the restore wizard

  // The page builder: draws the page of the current `paso`.
  void actualiza();

  // The backup run, the shot of TimerTemp.
  void creacopia();

  // Model information and the flash hand-over.
  void chequea();
  void callOnline();
  bool xcheck_hdd();
  void resetea();

  // State (see the attribute table of the wizard's design; names as given).
  eTimer TimerRes;   // the reboot timer of the reboot road
  eTimer TimerTemp;  // starts the backup one second after the step-3 page
  std::string modelo = "[000]NA";
  std::string tipomodelo;
  std::string numero = "000";
  std::string rutausb;
  std::string infousb;
  std::vector<ConfigListEntry> list;
  std::string textotxt;
  std::string infobox;
  bool auto_ = false;  // force mode of the image on the stick ("auto")
  std::string aviso;   // why the image on the stick will not install by itself; "" when it will
  int paso = 1;
  int pas = 1;
  bool bloquear = false;
  std::string box;
  bool wetek = false;
  std::string mediausb;
  bool iniciado = false;

 private:
  // Page builder parts, one per step (pages.cpp, sourcepage.cpp, imagepage.cpp).
  void paginaOrigen();
  void paginaOpciones();
  void paginaCopia();
  void paginaFinal();
  // Step 4's failure exit: `texto` in an error box and in the page, "->ERROR [" + `registro`
  // (default `texto`) + "]" in the restore log, `paso` 0, the page built again.
  void falloImagen(const std::string& texto, const std::string& registro = "");
  // Appends one "->ERROR [...]" line to the restore log; a log that cannot be written is noted
  // in the front end's log.
  void logError(const std::string& texto);
  // The end of a failed backup (both the missing archive and a command that could not be built).
  void falloCopia(const std::string& archivo);
  void paraTemporizadores();

  Label& label(const std::string& name) const { return get<Label>(name); }
  void show(const std::string& name) const { (*this)[name].show(); }
  void hide(const std::string& name) const { (*this)[name].hide(); }
};

}  // namespace plugin
