// The restore wizard's screen: construction, the countdown and the network line.

#include "restore/FirstUpdate.h"

#include "frontend/ActionMap.h"
#include "frontend/Directories.h"
#include "frontend/MainLoop.h"
#include "frontend/boxbranding.h"
#include "helpers/storage.h"
#include "helpers/sysinfo.h"
#include "helpers/texts.h"
#include "restore/archive.h"
#include "restore/restorelog.h"
#include "state/state.h"
#include "state/translation.h"

namespace plugin {

SelectionList& FirstUpdate::registraWidgets() {
  add<Label>("key_red", _("Cancel"));
  add<Label>("key_green", _("Continue"));
  add<Pixmap>("img_green");
  add<Pixmap>("img_red");
  add<Pixmap>("flecha").hide();
  auto& selection = add<SelectionList>("list");
  selection.hide();
  add<ProgressBar>("progreso");
  add<Label>("text2").hide();
  add<Label>("percent").hide();
  add<Label>("process");
  get<ProgressBar>("progreso").hide();
  get<Label>("process").hide();
  add<Pixmap>("fondoupdating");
  add<FIFOList>("errors").hide();
  return selection;
}

FirstUpdate::FirstUpdate(Session& opener, RestoreOpener openedBy, std::optional<std::string>)
    : Screen(opener, skin), list(registraWidgets()) {
  incompatible = false;
  const std::string version = getImageVersion().valueOr("") + "." + getImageBuild().valueOr("");

  (void)getRutaRes();

  std::string texto;
  if (isRefused(version, excluidosFW, fileExists(plugin::backuppath + "TolvaneGraviks.xml"))) {
    texto =
        _("A new version has been detected with important changes and maybe incompatible with "
          "the previous version.\nClean installation is required.");
    logLine(plugin::backuppath + kRestoreLog, "->VERSION NO COMPATIBLE [" + version + "]");
    get<Label>("key_green").setText(_("Exit"));
    get<Label>("key_red").hide();
    incompatible = true;
  } else {
    const std::string archive = plugin::backuppath + archiveFileName();
    texto = _("Found Tolvane backup file") + "\n" + archive + " (" + gettam(archive) + ")" +
            "\n->" + _("Date") + ": " + getfecha(archive) + "\n" +
            _("Press [OK] or [GREEN] for start restore, [RED] for cancel") + "\n(" +
            _("If no key pressed restoration auto start in few seconds") + ")";
  }

  add<Label>("text", texto);
  add<Label>("infoNet");
  mensaje = _("Restoring backup data. Please Wait...");
  onShow.push_back([this] { inicioMostrar(); });
  backuppath = plugin::backuppath;
  mediapath = plugin::mediapath;
  cuenta = 35;

  TimerConta.callback.push_back([this] { contar(); });
  TimerConta.start(1000, true);
  TimerRes.callback.push_back([this] { inicio(); });
  paso = -1;
  armaRes(35000);
  ipkindex = -1;
  ipkg.addCallback(
      [this](IpkgComponent::Event event, const std::string& param) { ipkgCallback(event, param); });
  ipklist.clear();
  installing = false;
  lastindex = -1;
  mostrado = false;
  ipmostrar = "";

  const std::string log = logPath();
  logLine(log, "\n\n******************* x ****************");
  logLine(log, "*********** RESTORE MODE *************\n");
  logDate(log);
  logLine(log, "\nBACKUP [" + backuppath + "]");
  logLine(log, "NEW VERSION[" + getsoversion() + "]");
  // A refused image never restores: flashed again, it would only be refused again. Opened from
  // the update wizard the stick was armed for the flash to come, and stays so.
  if (incompatible && openedBy == RestoreOpener::FirstStart) restableceMarcadores();

  add<ActionMap>("actions",
                 std::vector<std::string>{"SetupActions", "ColorActions", "DirectionActions"},
                 ActionMap::Actions{
                     {"red", [this] { red(); }},
                     {"green", [this] { aceptar(); }},
                     {"cancel", [this] { next(); }},
                     {"ok", [this] { keyok(); }},
                     {"yellow", [this] { cancelacuenta(); }},
                     {"blue", [this] { cancelacuentaExt(); }},
                     {"up", [this] { cancelacuenta(); }},
                     {"down", [this] { cancelacuenta(); }},
                     {"left", [this] { cancelacuenta(); }},
                     {"right", [this] { cancelacuenta(); }},
                 });
}

FirstUpdate::~FirstUpdate() {
  *alive_ = false;
}

std::string FirstUpdate::logPath() const {
  return backuppath + kRestoreLog;
}

std::string FirstUpdate::archiveFileName() const {
  std::string perBox = backupfile;
  if (auto boxType = getBoxType()) perBox = "tolvanebackup_" + boxType.value() + ".tar.gz";
  return archiveName(fileExists(plugin::backuppath + kFixedArchiveName), perBox);
}

void FirstUpdate::armaRes(int64_t ms) {
  TimerRes.start(ms, true);
  resDeadline_ = MainLoop::instance().now() + ms;
}

void FirstUpdate::sigueEn(int64_t ms) {
  if (preguntando_) {
    resPendiente_ = ms;
    return;
  }
  armaRes(ms);
}

void FirstUpdate::paraTimers() {
  TimerConta.stop();
  TimerRes.stop();
  resDeadline_ = -1;
}

void FirstUpdate::contar() {
  TimerConta.stop();
  if (cuenta < 0) return;
  get<Label>("key_green").setText(_("Continue") + "(" + std::to_string(cuenta) + ")");
  cuenta -= 1;
  TimerConta.start(1000, true);
  inicioMostrar();
  mostrado = false;
}

void FirstUpdate::inicializar() {
  ipmostrar = getInfoNet();
  get<Label>("infoNet").setText(ipmostrar);
}

void FirstUpdate::inicioMostrar() {
  if (!mostrado && ipmostrar.empty()) {
    mostrado = false;
    inicializar();
  }
}

}  // namespace plugin
