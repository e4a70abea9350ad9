// The restore wizard's step machine: one step per shot of TimerRes.

#include <unistd.h>

#include <filesystem>

#include "frontend/ChildProcess.h"
#include "frontend/Directories.h"
#include "frontend/Log.h"
#include "frontend/MessageBox.h"
#include "frontend/Network.h"
#include "helpers/files.h"
#include "helpers/texts.h"
#include "restore/FirstUpdate.h"
#include "restore/archive.h"
#include "restore/restorelog.h"
#include "state/translation.h"

namespace plugin {

namespace {

// tar's listing and messages while the archive is checked and unpacked.
constexpr const char* kUnpackScratch = "/tmp/graviks_restore.lst";
// How long the package index update may take (front-end time) before it is stopped: a feed that
// never answers must not hold the first start for ever.
constexpr int64_t kIndexUpdateBoundMs = 300000;

}  // namespace

void FirstUpdate::inicio() {
  if (abandonado) return;
  if (incompatible) return cierra();
  cuenta = -1;
  paraTimers();
  inicioMostrar();
  if (detenido) return;

  const std::string name = archiveFileName();
  const std::string archive = backuppath + name;
  if (paso == -1) {
    get<Pixmap>("flecha").show();
    get<Label>("key_red").hide();
    get<Label>("key_green").hide();
    get<Pixmap>("img_green").hide();
    get<Pixmap>("img_red").hide();
    paso = 0;
    armaRes(1000);
  } else if (paso == 0) {
    mensaje += "\n->" + _("File") + ": " + archive + " (" + gettam(archive) + ") " + "...";
    get<Label>("text").setText(mensaje + "\n" + std::string(24, '.'));
    paso = 1;
    armaRes(2000);
  } else if (paso == 1) {
    if (!desempaqueta(archive)) return;
    restaurado = true;
    retiraArchivo(archive, name);
    get<Label>("text").setText(mensaje + "\n\n" + _("Finish restoration. Please wait") + "...");
    paso = 2;
    armaRes(1000);
  } else if (paso == 2) {
    paso = 3;
    // The cover shot is armed first, so that even a report given at once replaces it.
    armaRes(120000);
    reiniciarRed();
  } else if (paso == 3) {
    paso = 4;
    actualizaIndice();
  } else if (paso == 4) {
    ofrecePaquetes();
  } else if (paso == 5) {
    instalaPaquetes();
  } else {
    pregunta({.text = _("No need to run the installation wizards after restoration, but if you "
                        "wish you can run after restart.") +
                      _("You want to run the installation wizards?"),
              .timeout = 30,
              .titled = true},
             [this](bool respuesta) { cancelar(respuesta); });
  }
}

void FirstUpdate::retiraArchivo(const std::string& archive, const std::string& name) {
  logLine(logPath(), "->Restored[" + archive + "]");
  // Each change rests on the one before it being on disk: a receiver switched off between two of
  // them flashes and restores again, or finds its files back and flashes nothing.
  ::sync();
  restaurado_ = archive;
  restableceMarcadores();
  (void)renombraArchivo(archive, backuppath + doneName(name));
}

bool FirstUpdate::renombraArchivo(const std::string& archive, const std::string& retired) {
  if (!atascados.empty()) {
    logLine(logPath(),
            "->ERROR [" + archive + " keeps its name: the stick would install the image again]");
    guardados_.emplace_back(archive, retired);
    return false;
  }
  if (!perdido_.empty()) {
    logLine(logPath(), "->ERROR [" + archive + " keeps its name: the stick's image folder " +
                           perdido_ + " was not found, and put back it would install the " +
                           "image again]");
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(archive, retired, ec);
  if (ec) {
    logLine(logPath(), "->ERROR [" + archive + ": " + ec.message() + "]");
    return false;
  }
  if (auto synced = syncPath(backuppath); !synced)
    logLine(logPath(), "->ERROR [" + synced.error().message + "]");
  logLine(logPath(), "->BACKUP RENAMED[" + retired + "]");
  return true;
}

bool FirstUpdate::desempaqueta(const std::string& archive) {
  auto unpacked = unpackArchive(archive, "/", kUnpackScratch);
  if (unpacked) return true;
  const std::string error = _("ERROR restoring backup file") + ": " + unpacked.error().message;
  logLine(logPath(), "->ERROR [" + error + "]");
  detenido = true;
  get<Pixmap>("flecha").hide();
  get<Label>("text").setText(mensaje + "\n\n" + error);
  get<Label>("key_red").setText(_("Exit"));
  get<Label>("key_red").show();
  get<Pixmap>("img_red").show();
  return false;
}

void FirstUpdate::reiniciarRed() {
  std::weak_ptr<bool> alive = alive_;
  iNetwork.restartNetwork([this, alive](bool resok) {
    if (alive.lock()) seguirRed(resok);
  });
}

void FirstUpdate::seguirRed(bool) {
  if (abandonado) return;
  logLine(logPath(), "->NET RESTART OK");
  // A report after the cover shot has moved the machine on is too late to carry it: it never
  // starts the installation or a question without the user.
  if (paso == 3) sigueEn(2000);
  inicializar();
}

void FirstUpdate::actualizaIndice() {
  // The output goes to the front end's log, line by line, as the receiver's own log keeps it.
  indiceParado_ = false;
  auto started =
      ChildProcess::start({"opkg", "update"}, {[](const std::string& line) { frontendLog(line); },
                                               [this](int) {
                                                 if (!indiceParado_) indiceActualizado();
                                               }});
  if (!started) {
    logLine(logPath(), "->ERROR [" + started.error().message + "]");
    return indiceActualizado();
  }
  opkgUpdate_ = std::move(started.value());
  TimerIndice.callback = {[this] {
    // Asked to end first, killed after a grace; the machine goes on now, not at its end report.
    indiceParado_ = true;
    opkgUpdate_->kill();
    logLine(logPath(), "->ERROR [opkg update did not end within " +
                           std::to_string(kIndexUpdateBoundMs / 1000) + " s: stopped]");
    indiceActualizado();
  }};
  TimerIndice.start(kIndexUpdateBoundMs, true);
}

void FirstUpdate::indiceActualizado() {
  TimerIndice.stop();
  if (abandonado) return;
  // A failed update, as a stopped one, leaves the old index: the offer follows all the same.
  const std::string script = "/usr/bin/enigma2_pre_start.sh";
  if (fileExists(script)) {
    std::error_code ec;
    std::filesystem::permissions(script, std::filesystem::perms(0755),
                                 std::filesystem::perm_options::replace, ec);
  }
  sigueEn(3000);
}

}  // namespace plugin
