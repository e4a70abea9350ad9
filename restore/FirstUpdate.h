#pragma once
// The restore wizard, run at the first start of a new image.
//
// It finds the backup archive on the mounted media, refuses an image listed as incompatible,
// counts down 35 s and then runs its steps one per shot of the single-shot timer TimerRes, on the
// front end's one thread: show the archive, check and unpack it over "/", reset the force markers
// on the stick and rename the archive to its done name, restart the network (a 120 s shot covers
// a report that never comes), refresh the package index (stopped after 300 s), offer the packages
// of the previous image that the new one lacks and install the chosen ones through the package
// manager, then ask whether the start wizards are to run, adjust the restored settings, close the
// restore log and reboot.
//
// Once the archive is restored, the image on the stick has done its job: the restored files are put
// on disk, then its markers go back to their "no" forms (and that is put on disk), and only then
// does the archive take its done name, so that a receiver switched off at any point either flashes
// and restores the whole archive again or flashes nothing. The stick is looked for where the log
// puts it and, when it is not there, on every device under "/media/". The archive gives up its
// name only once the stick's image folder has been seen with no marker left that would flash:
// while a marker can be neither renamed nor removed (a write-protected stick), or while the stick
// is found nowhere (it may be put back), the archive keeps its name, so that an unasked flash is
// followed by a restore in full. Every end of the first start that gives the restore up (the user
// declines, the image is refused, the user leaves after a failed unpack) resets the markers too; a
// stick left armed is shown to the user, who must take it out, before the screen closes or the
// receiver reboots. Once the archive has been unpacked over "/", every way out ends in the
// closing's reboot: the front end must never save its settings in memory over the restored file.
//
// `paso` is the step: -1 before the restore starts, 0 to 4 the automatic steps, 5 the package list
// and its installation, 6 the end. No timer is armed while a question or the package list is open;
// the user's answer carries the restore on. A failed unpack stops the machine where it is.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/ChildProcess.h"
#include "frontend/FIFOList.h"
#include "frontend/Ipkg.h"
#include "frontend/Label.h"
#include "frontend/Pixmap.h"
#include "frontend/ProgressBar.h"
#include "frontend/Result.h"
#include "frontend/Screen.h"
#include "frontend/SelectionList.h"
#include "frontend/eTimer.h"
#include "restore/keys.h"

namespace plugin {

// Who opened the restore screen. Only the first start's own screen undoes the stick's hand-over
// when it refuses the image; opened from the update wizard, the stick was just armed on purpose.
enum class RestoreOpener { UpdateWizard, FirstStart };

class FirstUpdate : public Screen {
 public:
  static inline std::string skin;  // chosen by the module start-up
  // `message` is accepted (the first-start wizard passes a text) and not used.
  explicit FirstUpdate(Session& opener, RestoreOpener openedBy = RestoreOpener::UpdateWizard,
                       std::optional<std::string> message = std::nullopt);
  ~FirstUpdate() override;

  // Screen and countdown (FirstUpdate.cpp).
  void contar();
  void inicializar();
  void inicioMostrar();

  // Keys and declining the restore (FirstUpdateKeys.cpp).
  // The bound handlers (red, green, OK, yellow and the arrows, blue) do what keyAction chooses.
  void red();
  void aceptar();
  void keyok();
  void cancelacuenta();
  void cancelacuentaExt();
  // What they carry out.
  void toggleall();
  void paraCuenta();
  void salir();
  void cerrar(bool resp);

  // Step machine (FirstUpdateSteps.cpp).
  void inicio();
  void reiniciarRed();
  void seguirRed(bool resok);
  // Step 3's "opkg update", watched by the loop and stopped when it has not ended in 300 s; its
  // end (or its stop) carries the machine on to the offer.
  void actualizaIndice();
  void indiceActualizado();

  // Package offer and installation start (FirstUpdateOffer.cpp).
  void ofrecePaquetes();
  void instalaPaquetes();

  // Installation loop (FirstUpdateInstall.cpp). The packages that failed or were skipped stay
  // listed on screen from the loop's end up to the reboot; with none the list is hidden.
  void ipkgCallback(IpkgComponent::Event event, const std::string& param = "");
  // Exit: the package being installed, the last one too, is listed and logged as failed and its
  // command stopped; the stopped command's end moves the loop on.
  void next();

  // Closing and reboot (FirstUpdateClosing.cpp).
  void finaliza();
  void tolvaneplug(bool res);
  void comprueba();
  void cancelar(bool respuesta);
  void terminar();
  // The force markers in the stick's image folder (found through the restore log, or on another
  // device) back in their "no" forms, with the log entries of what was done and what failed, and
  // the folder synced; once per screen. Names in `atascados` the markers that would still flash
  // the image.
  void restableceMarcadores();
  // Runs `fin` (the screen's close, or the reboot) at once, or, when the stick would still flash
  // the image, once the user has closed the warning that tells them to take it out; the stick's
  // folder is looked at again then, and seen with no marker left that would flash, the archive
  // takes the name it was kept from. A stick taken out keeps it from that name.
  void avisaStick(std::function<void()> fin);

  // Settings adjustment (FirstUpdateSettings.cpp).
  void ajustasettings();
  Result<void> replace_in_file(const std::string& filename, const std::string& oldtext,
                               const std::string& newtext);

  bool incompatible = false;
  std::string mensaje;
  std::string backuppath;
  std::string mediapath;
  int cuenta = 35;
  eTimer TimerConta;
  eTimer TimerRes;
  int paso = -1;
  int ipkindex = -1;
  IpkgComponent ipkg;
  std::vector<SelectionEntry> ipklist;
  bool installing = false;
  int lastindex = -1;
  bool mostrado = false;
  std::string ipmostrar;
  SelectionList& list;

  // The unpack failed: the machine stays where it is until the user leaves with red.
  bool detenido = false;
  // The archive was unpacked: a declined exit question lets the restore go on.
  bool restaurado = false;
  // The force markers on the stick have been reset.
  bool marcadores = false;
  // The markers that the reset left and that would flash the image again at the next boot, one
  // a line; "" when the stick can no longer flash.
  std::string atascados;
  // The user left with "yes": nothing of the restore runs any more.
  bool abandonado = false;
  eTimer TimerIndice;  // the bound of "opkg update"

 private:
  std::string logPath() const;
  // The archive the restore works on: the fixed name when it lies in the module's backup folder,
  // else the per-box name.
  std::string archiveFileName() const;
  KeyState keyState() const;
  void act(KeyAction action);
  // TimerRes, remembering when its shot falls due, so that a declined exit question can re-arm it.
  void armaRes(int64_t ms);
  // The next step in `ms`; while the exit question is open, once it is answered "no".
  void sigueEn(int64_t ms);
  void paraTimers();
  // Stops the restore where it stands: its timers, and the reports still to come of the network
  // restart, the index update and an install carry nothing on.
  void paraRestore();
  bool desempaqueta(const std::string& archive);
  // Closes the screen, after the warning when the stick is still armed.
  void cierra();
  // Step 1 after a whole unpack: the files on disk, the stick disarmed, then the done name.
  void retiraArchivo(const std::string& archive, const std::string& name);
  // `archive` takes the name `retired` (its done or cancel name) and the rename is put on disk,
  // once the markers are reset and the stick was seen with none left that would flash; true when
  // it was renamed. Otherwise the archive keeps its name, the log says why, and a stick that is
  // stuck lets the name wait for the warning.
  bool renombraArchivo(const std::string& archive, const std::string& retired);
  // At the warning's close: the stick's folder looked at again.
  void revisaStick();

  struct Pregunta {
    std::string text;
    bool defaultAnswer = false;
    int timeout = -1;     // seconds; -1 waits for the user
    bool titled = false;  // the box is titled "Tolvane updates wizard"
  };
  // A yes/no question over the screen; `answer` gets the reply unless the screen is gone. A box
  // that cannot be opened, or that closes without the user's answer, replies "no" (the answer
  // that changes nothing), so that the restore never hangs on it and nothing is retired unasked.
  void pregunta(const Pregunta& question, std::function<void(bool)> answer);
  SelectionList& registraWidgets();

  // Gone with the screen: callbacks of the network service, the control panel and message boxes
  // hold it weakly, so that nothing reaches a screen that is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool preguntando_ = false;   // the exit question is open
  int64_t resPendiente_ = -1;  // ms left on TimerRes when the exit question opened; -1 none
  int64_t resDeadline_ = -1;   // when TimerRes falls due; -1 when not armed by a step
  std::unique_ptr<ChildProcess> opkgUpdate_;
  bool indiceParado_ = false;  // "opkg update" was stopped: its end report carries nothing on
  bool avisando_ = false;      // the warning about the armed stick is open
  // The stick's image folders whose markers were reset; none when the stick was not found.
  std::vector<std::string> carpetasUsb_;
  // The image folder the log names, when it was found nowhere: the stick may be put back.
  std::string perdido_;
  // The archives kept from their names while the stick was armed, each with that name.
  std::vector<std::pair<std::string, std::string>> guardados_;
  std::string restaurado_;   // the archive that was unpacked; "" before
  bool terminando_ = false;  // the closing has begun: it runs once
};

}  // namespace plugin
