// The update wizard screen: construction, keys and step navigation.

#include "wizard/graviks.h"

#include <utility>

#include "frontend/ActionMap.h"
#include "frontend/Log.h"
#include "frontend/MessageBox.h"
#include "frontend/Pixmap.h"
#include "frontend/Session.h"
#include "frontend/boxbranding.h"
#include "helpers/files.h"
#include "helpers/runners.h"
#include "helpers/storage.h"
#include "restore/FirstUpdate.h"
#include "state/state.h"
#include "state/translation.h"
#include "wizard/getDevices.h"
#include "wizard/graviksAyuda.h"
#include "wizard/steps.h"

namespace plugin {

namespace {

// Makes the backup folder on a device that exists and lacks one; the result is not looked at
// (a missing folder shows up when the backup finds no archive).
void makeBackupFolder() {
  // With no device the path is a placeholder such as "/NA/NA/", and no folder may be made there.
  if (!isDevice(mediapath)) return;
  if (isFolder(mediapath) && !isFolder(backuppath)) {
    (void)cargaosinfo2("mkdir " + shellQuote(backuppath));
  }
}

// The type is tested first because std::get throws on another alternative: a box that closes
// without a bool counts as a no.
bool answeredYes(const DialogResult& result) {
  return std::holds_alternative<bool>(result) && std::get<bool>(result);
}

}  // namespace

graviks::graviks(Session& owner, int /*unused*/)
    : ConfigListScreen(owner, skin, [] {
        // The rows are those of the options; the page builder replaces them at its first draw.
        return backupOptionRows("Include personal files included in .xml file");
      }()) {
  // The timer's shot runs the backup, so stopping TimerTemp before it fires is enough to call the
  // backup off.
  TimerTemp.callback.push_back([this] { creacopia(); });
  // tipoModelo is a callable that may be unset; the model then stays empty instead of the call
  // failing.
  tipomodelo = tipoModelo ? tipoModelo(false) : "";
  if (getRutaBk()) makeBackupFolder();
  list = configList().getList();
  add<Pixmap>("ckfile").hide();
  configList().hide();
  box = getBoxType().valueOr("");
  wetek = box == "wetekplay";
  add<Label>("txt1", _("Home"));
  add<Label>("txt2", _("Options"));
  add<Label>("txt3", _("Build"));
  add<Label>("txt4", _("Finish"));
  add<Label>("txt2b", _("Options")).hide();
  add<Label>("txt3b", _("Build")).hide();
  add<Label>("txt4b", _("Finish")).hide();
  // Looked up here because the first draw of the page comes later, from onShow.
  mediausb = SearchUSBcanidate();
  add<Pixmap>("img2").hide();
  add<Pixmap>("img3").hide();
  add<Pixmap>("img4").hide();
  add<Label>("key_red", _("Cancel"));
  add<Label>("key_blue", _("Help"));
  add<Label>("key_green", _("Continue"));
  add<Pixmap>("img_green");
  add<Pixmap>("img_red");
  add<Label>("key_yellow", _("Device"));
  add<Label>("file", " ");
  add<Label>("texto",
             _("This tool makes it easy to install a new firmware keeping your settings."));
  add<ActionMap>("setupActions",
                 std::vector<std::string>{"SetupActions", "ColorActions", "InfobarTeletextActions"},
                 ActionMap::Actions{
                     {"red", [this] { atras(); }},
                     {"green", [this] { avanza(); }},
                     {"cancel", [this] { atras(); }},
                     {"yellow", [this] { goDevice(); }},
                     {"startTeletext", [this] { iniciax(); }},
                     {"blue", [this] { verayuda(); }},
                     {"ok", [this] { inicia(); }},
                 },
                 -2);
  onShow.push_back([this] { iniciar(); });
  onClose.push_back([this] { paraTemporizadores(); });
}

graviks::~graviks() {
  paraTemporizadores();
}

// Both timers hold callbacks that capture this, so a shot after the screen is gone would use a
// dead object. It runs on close and again from the destructor, which also covers a screen
// destroyed without being closed.
void graviks::paraTemporizadores() {
  TimerTemp.stop();
  TimerRes.stop();
}

// However often onShow fires, the page is drawn here just once; later redraws come from the key
// handlers.
void graviks::iniciar() {
  if (!iniciado) actualiza();
  iniciado = true;
}

// Serves the green key and also creacopia, which calls it once the archive has its final name.
// creacopia clears bloquear beforehand, because greenMove decides from that flag and the step
// together.
void graviks::avanza() {
  switch (greenMove(paso, bloquear)) {
    case GreenMove::Nothing:
      return;
    case GreenMove::NextStep:
      ++paso;
      // verde is false when no usable device was found: green then leaves the wizard instead of
      // drawing the next page. The step has already been raised, so salir judges the new one.
      if (verde) {
        actualiza();
      } else {
        salir();
      }
      return;
    case GreenMove::HandOver:
      break;
  }
  switch (handOverRoad(wetek, selusbs ? selusbs->value() : "")) {
    case HandOver::BackupOnly:
      salir();
      return;
    case HandOver::Online:
      callOnline();
      return;
    case HandOver::Reboot: {
      const std::string message = rebootMessage(infousb, infobox, aviso);
      // Assigned, not appended: a second press of green replaces the callback, so one shot cannot
      // call resetea twice.
      TimerRes.callback = {[this] { resetea(); }};
      // A single shot after 9 seconds, while the message below would time out after 10, so the
      // reboot starts with the text still on screen. Starting the timer before the box opens means
      // the reboot does not depend on the box, whose failure is just logged.
      TimerRes.start(9000, true);
      auto opened =
          session.open<MessageBox>(message, MessageBox::TYPE_INFO,
                                   MessageBox::Options{.timeout = 10, .enable_input = false});
      if (!opened) frontendLog("graviks: reboot message: " + opened.error().message);
      return;
    }
  }
}

void graviks::atras() {
  if (redMove(paso) == RedMove::Leave) {
    salir();
    return;
  }
  if (paso == 3) {
    // Back from step 3 while the backup waits for its timer: it is called off, so no second
    // backup runs and the older ".old" generation stays.
    TimerTemp.stop();
    // greenMove and leavingCase both read this flag, so it has to fall together with the timer;
    // left set, the wizard would still count as busy with a backup that will not run.
    bloquear = false;
  }
  --paso;
  actualiza();
}

void graviks::salir() {
  // The question does not block: salir returns at once and the answer reaches cancelar later. If
  // the box cannot open, the wizard stays open.
  auto ask = [this](const std::string& question, const std::string& title) {
    auto opened = session.openWithCallback<MessageBox>(
        [this](const DialogResult& answer) { cancelar(answeredYes(answer)); }, _(question),
        MessageBox::TYPE_YESNO);
    if (opened) {
      opened.value()->setTitle(_(title));
    } else {
      frontendLog("graviks: " + opened.error().message);
    }
  };
  switch (leavingCase(bloquear, paso, wetek)) {
    case Leaving::AskCancelBackup:
      ask("Backup operation is in progress. Cancel now?", "Exit and Cancel");
      return;
    case Leaving::BackupCompleteNotice: {
      auto opened =
          session.open<MessageBox>(_("Backup complete. Exiting..."), MessageBox::TYPE_INFO,
                                   MessageBox::Options{.timeout = 5});
      if (!opened) frontendLog("graviks: " + opened.error().message);
      close();
      return;
    }
    case Leaving::AskFlashLater:
      ask("Do you want to proceed with the installation later and exit without updating?",
          "Exit and flash later");
      return;
    case Leaving::CloseNow:
      close();
      return;
  }
}

// A no leaves the wizard and its timers as they were. A yes closes it, and the onClose handler
// then stops a backup or reboot still waiting for its shot.
void graviks::cancelar(bool respuesta) {
  if (respuesta) close();
}

// OK on step 1 searches for the stick again, so one plugged in after the wizard opened can be
// picked up without restarting it.
void graviks::inicia() {
  if (paso != 1) return;
  mediausb = SearchUSBcanidate();
  actualiza();
}

void graviks::goDevice() {
  if (!selectdevice) return;
  auto opened = session.openWithCallback<getDevices>([this](const DialogResult& answer) {
    if (const auto* mount = std::get_if<std::string>(&answer)) postDevice(*mount);
  });
  if (!opened) frontendLog("graviks: device chooser: " + opened.error().message);
}

// Both paths change together, before makeBackupFolder and the redraw use them; creacopia later
// writes under backuppath. The mount folder must end in a slash: "/media/usb/" gives
// "/media/usb/backup/", while "/media/usb" would give "/media/usbbackup/".
void graviks::postDevice(const std::string& mediapat) {
  mediapath = mediapat;
  backuppath = mediapath + "backup/";
  makeBackupFolder();
  actualiza();
}

void graviks::verayuda() {
  auto opened =
      session.openWithCallback<graviksAyuda>([this](const DialogResult&) { cb_dsat(); }, infobox);
  if (!opened) frontendLog("graviks: help: " + opened.error().message);
}

// Counts presses in pas, which is separate from the page number paso. From 1, two presses just
// move it to 2 and 3; the third opens the restore wizard and sets it back to 1, even if the
// opening failed.
void graviks::iniciax() {
  if (pas == 1) {
    pas = 2;
  } else if (pas == 2) {
    pas = 3;
  } else if (pas == 3) {
    auto opened = session.open<FirstUpdate>(RestoreOpener::UpdateWizard);
    if (!opened) frontendLog("graviks: restore wizard: " + opened.error().message);
    pas = 1;
  }
}

}  // namespace plugin
