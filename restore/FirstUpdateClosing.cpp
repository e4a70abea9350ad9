// The end of the restore: the extra plugins, the start-wizard setting, the settings adjustment,
// the force markers on the stick, the log's last entries and the reboot.

#include <algorithm>
#include <exception>
#include <iterator>

#include "frontend/Log.h"
#include "frontend/MessageBox.h"
#include "frontend/Module.h"
#include "frontend/Session.h"
#include "helpers/files.h"
#include "helpers/modules.h"
#include "helpers/runners.h"
#include "helpers/texts.h"
#include "restore/FirstUpdate.h"
#include "restore/markers.h"
#include "restore/restorelog.h"
#include "state/translation.h"

namespace plugin {

namespace {

constexpr const char* kSettings = "/etc/enigma2/settings";
constexpr const char* kSettingsCopy = "/etc/enigma2/settings.back";

// The distribution's control panel, made for the session; the reason when it cannot be.
Result<std::unique_ptr<Screen>> controlPanel(Session& session) {
  auto factory = importName<ScreenFactory>("Plugins.Extensions.TolvanePlug.plugin", "TolvanePlug");
  if (!factory) return factory.error();
  try {
    auto screen = factory.value()(session, {});
    if (!screen) return Error{"TolvanePlug: no screen"};
    return screen;
  } catch (const std::exception& e) {
    return Error{std::string("TolvanePlug: ") + e.what()};
  } catch (...) {
    return Error{"TolvanePlug: failed"};
  }
}

// The menu plugin's optional hook; its absence or failure changes nothing.
void runUpdateMhw2() {
  auto hook = importName<std::function<void()>>(
      "Plugins.Extensions.Vornel.vrnPlugins.Durvel.seletequiv", "updateMhw2");
  if (!hook || !hook.value()) return;
  try {
    hook.value()();
  } catch (...) {
    frontendLog("restore: updateMhw2 failed");
  }
}

}  // namespace

void FirstUpdate::finaliza() {
  pregunta({.text = _("\n\nDo you want to Install Tolvane Extra Plugins?")},
           [this](bool res) { tolvaneplug(res); });
}

void FirstUpdate::tolvaneplug(bool res) {
  if (!res) return comprueba();
  auto panel = controlPanel(session);
  if (panel) {
    std::weak_ptr<bool> alive = alive_;
    auto opened = session.openScreen(std::move(panel.value()), [this, alive](const DialogResult&) {
      if (alive.lock()) comprueba();
    });
    if (opened) return;
    panel = opened.error();
  }
  // Without the panel the restore goes straight on to its end: it never waits before the reboot.
  logLine(logPath(), "->ERROR [" + panel.error().message + "]");
  comprueba();
}

void FirstUpdate::comprueba() {
  runUpdateMhw2();
  paso = 6;
  get<Label>("text").setText(mensaje + "\n\n" + _("Completed. Sytem will be restarted.") + "...");
  armaRes(1000);
}

void FirstUpdate::cancelar(bool respuesta) {
  // The copy gets the settings file's own mode: a private file never gets a readable copy.
  if (pathExists(kSettings)) {
    if (auto copied = copyFile(kSettings, kSettingsCopy); !copied)
      logLine(logPath(), "->ERROR [" + copied.error().message + "]");
  }
  const std::string on = "config.misc.firstrun=true";
  const std::string off = "config.misc.firstrun=false";
  auto edited =
      respuesta ? replace_in_file(kSettings, off, on) : replace_in_file(kSettings, on, off);
  logLine(logPath(), respuesta ? "->WIZARD ENABLED" : "->WIZARD DISABLED");
  if (!edited) logLine(logPath(), "->ERROR [" + edited.error().message + "]");
  terminar();
}

void FirstUpdate::restableceMarcadores() {
  if (marcadores) return;
  marcadores = true;
  const std::string log = logPath();
  std::optional<std::string> usb, path;
  if (auto text = readFile(log)) {
    usb = devStrTm(text.value(), "USB[", "]");
    path = devStrTm(text.value(), "PATH[", "]");
  }
  const StickFolders stick = findStick(usb ? &*usb : nullptr, path ? &*path : nullptr);
  std::string entries = "\n-> INFO[" + stick.logged.info + "]" + "\n-> USB PATH[" +
                        stick.logged.folder + "]" + stick.logged.refusal + stick.refusals;
  carpetasUsb_ = stick.found;
  perdido_ = stick.missing;
  for (const std::string& folder : stick.found) {
    if (folder != stick.logged.folder) entries += "\n-> USB FOUND[" + folder + "]";
    entries += resetMarkers(folder).entries;
    if (auto synced = syncPath(folder); !synced)
      entries += "\n->ERROR [" + synced.error().message + "]";
  }
  atascados = armingMarkers(stick.found);
  if (!perdido_.empty()) entries += "\n-> USB NOT FOUND[" + perdido_ + "]";
  // Closed with a line end: the restore's next entry starts a line of its own.
  logDirect(log, entries + "\n");
}

void FirstUpdate::avisaStick(std::function<void()> fin) {
  if (atascados.empty()) return fin();
  if (avisando_) return;
  avisando_ = true;
  std::weak_ptr<bool> alive = alive_;
  auto box = session.openWithCallback<MessageBox>(
      [this, alive, fin](const DialogResult&) {
        if (!alive.lock()) return;
        revisaStick();
        fin();
      },
      _("The USB stick would install the image again at the next start. Take it out of the "
        "receiver now.") +
          "\n" + atascados,
      MessageBox::TYPE_ERROR);
  if (!box) {
    frontendLog("restore: warning cannot be shown: " + box.error().message);
    fin();
  }
}

void FirstUpdate::revisaStick() {
  if (carpetasUsb_.empty() || atascados.empty()) return;
  atascados = armingMarkers(carpetasUsb_);
  if (!atascados.empty() || guardados_.empty()) return;
  const std::string log = logPath();
  std::vector<std::string> seen;
  std::copy_if(carpetasUsb_.begin(), carpetasUsb_.end(), std::back_inserter(seen), isFolder);
  for (const std::string& folder : seen) logLine(log, "->NO FORCE MARKER LEFT[" + folder + "]");
  if (seen.empty()) {
    // The user took the stick out: put back, it would flash the image again.
    perdido_ = carpetasUsb_.front();
    logLine(log, "-> USB NOT FOUND[" + perdido_ + "]");
  }
  const auto kept = std::move(guardados_);
  guardados_.clear();
  for (const auto& [archive, retired] : kept) (void)renombraArchivo(archive, retired);
  copyLog(backuppath);
}

void FirstUpdate::cierra() {
  avisaStick([this] { close(); });
}

void FirstUpdate::terminar() {
  if (terminando_) return;
  terminando_ = true;
  if (!isFolder(backuppath))
    frontendLog("restore: backup folder " + backuppath + " is missing; the log is lost");
  ajustasettings();
  // A whole unpack has reset them already: nothing is done twice.
  restableceMarcadores();

  const std::string log = logPath();
  logLine(log, "\n **** END - REBOOT ****\n");
  logDate(log);
  copyLog(backuppath);
  avisaStick([this] {
    // The restored files and the settings reach the disk before the receiver restarts.
    (void)cargaosinfo2("sync");
    (void)cargaosinfo2("reboot -f");
    close();
  });
}

}  // namespace plugin
