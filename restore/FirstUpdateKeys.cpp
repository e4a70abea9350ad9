// The restore wizard's keys, and leaving it without restoring.

#include "frontend/Directories.h"
#include "frontend/Log.h"
#include "frontend/MainLoop.h"
#include "frontend/MessageBox.h"
#include "frontend/Session.h"
#include "helpers/files.h"
#include "restore/FirstUpdate.h"
#include "restore/archive.h"
#include "restore/restorelog.h"
#include "state/translation.h"

namespace plugin {

KeyState FirstUpdate::keyState() const {
  return KeyState{paso, installing, incompatible, detenido};
}

void FirstUpdate::red() {
  act(keyAction(RestoreKey::Red, keyState()));
}
void FirstUpdate::aceptar() {
  act(keyAction(RestoreKey::Green, keyState()));
}
void FirstUpdate::keyok() {
  act(keyAction(RestoreKey::Ok, keyState()));
}
void FirstUpdate::cancelacuenta() {
  act(keyAction(RestoreKey::Yellow, keyState()));
}
void FirstUpdate::cancelacuentaExt() {
  act(keyAction(RestoreKey::Blue, keyState()));
}

void FirstUpdate::act(KeyAction action) {
  switch (action) {
    case KeyAction::Nothing:
      return;
    case KeyAction::AskExit:
      return salir();
    case KeyAction::CloseNow:
      return cierra();
    case KeyAction::Start:
      paraTimers();
      return inicio();
    case KeyAction::ToggleAll:
      return toggleall();
    case KeyAction::Toggle:
      return list.toggleSelection();
    case KeyAction::StopCountdown:
      return paraCuenta();
    case KeyAction::RefreshAndStop:
      inicializar();
      return paraCuenta();
    case KeyAction::Refresh:
      return inicializar();
    case KeyAction::Skip:
      return next();
  }
}

void FirstUpdate::toggleall() {
  if (paso == 5) list.toggleAllSelection();
}

void FirstUpdate::paraCuenta() {
  cuenta = -1;
  paraTimers();
  get<Label>("key_green").setText(_("Continue"));
}

void FirstUpdate::salir() {
  if (incompatible) return cierra();
  // What the step timer still had to run, so that a "no" lets the restore go on where it was.
  resPendiente_ = TimerRes.isActive() && resDeadline_ >= 0
                      ? std::max<int64_t>(0, resDeadline_ - MainLoop::instance().now())
                      : -1;
  paraCuenta();
  preguntando_ = true;
  pregunta({.text = _("Exit without restoring data?"), .defaultAnswer = true, .titled = true},
           [this](bool resp) { cerrar(resp); });
}

void FirstUpdate::cerrar(bool resp) {
  preguntando_ = false;
  if (!resp) {
    // "No" leaves the user in the restore as red found it: a stopped countdown waits for green
    // or OK, a running step goes on, and a failed one stays where it stopped.
    if (paso != -1 && !detenido && resPendiente_ >= 0) armaRes(resPendiente_);
    resPendiente_ = -1;
    return;
  }
  paraRestore();
  logLine(logPath(), "->USER CANCELED");
  // The archive the restore would use now gets its cancel name (after the unpack that is the one
  // left beside the done one, if any; after a failed unpack the one that failed), so that it is
  // not offered again; its bytes stay under that name. The stick is disarmed first: the archive
  // gives up its name only once the stick can no longer flash. The archive that was unpacked is
  // never cancelled: it waits for its done name.
  restableceMarcadores();
  const std::string name = archiveFileName();
  if (pathExists(backuppath + name) && backuppath + name != restaurado_)
    (void)renombraArchivo(backuppath + name, backuppath + cancelName(name));
  // Over the restored files the front end's settings must never be saved: the closing ends it,
  // without its question.
  if (restaurado) return terminar();
  copyLog(backuppath);
  cierra();
}

void FirstUpdate::paraRestore() {
  abandonado = true;
  cuenta = -1;
  paraTimers();
  TimerIndice.stop();
  resPendiente_ = -1;
}

void FirstUpdate::pregunta(const Pregunta& question, std::function<void(bool)> answer) {
  std::weak_ptr<bool> alive = alive_;
  auto deliver = [alive, answer](bool yes) {
    if (alive.lock()) answer(yes);
  };
  auto box = session.openWithCallback<MessageBox>(
      [deliver](const DialogResult& result) {
        const bool* yes = std::get_if<bool>(&result);
        deliver(yes && *yes);
      },
      question.text, MessageBox::TYPE_YESNO,
      MessageBox::Options{question.timeout, question.defaultAnswer, true});
  if (!box) {
    frontendLog("restore: question cannot be shown: " + box.error().message);
    MainLoop::instance().post([deliver] { deliver(false); });
    return;
  }
  if (question.titled) box.value()->setTitle(_("Tolvane updates wizard"));
}

}  // namespace plugin
