// The backup run: the shot of TimerTemp, one second after the step-3 page was drawn.
//
// The previous archive is kept as the ".old" generation, "/hdd/images/config" goes, the archive
// command is built and run with its output in "/tmp/gravik.log". A backup counts as made only
// when the archive exists and tar can list it whole: a truncated archive (a full stick, a read
// error) takes the failure road, is removed, and the wizard never goes on to flash on it. For the
// same reason only a whole archive of an earlier run becomes the ".old" generation: a cut one (a
// run that was killed in its tar) is removed instead, so it never takes the place of the last
// good archive.

#include "backup/contents.h"
#include "frontend/Directories.h"
#include "frontend/Log.h"
#include "frontend/MessageBox.h"
#include "frontend/Session.h"
#include "helpers/files.h"
#include "helpers/runners.h"
#include "state/state.h"
#include "state/translation.h"
#include "wizard/graviks.h"
#include "wizard/steps.h"

namespace plugin {

namespace {

// The archive exists and its listing runs to its end.
bool archiveIsWhole(const std::string& archivo) {
  if (!fileExists(archivo)) return false;
  return cargaosinfo2("tar -tzf " + shellQuote(archivo) + " >/dev/null 2>&1").has_value();
}

}  // namespace

void graviks::creacopia() {
  const std::string archivo = backuppath + backupfile;
  if (fileExists(archivo)) {
    if (archiveIsWhole(archivo)) {
      (void)cargaosinfo2("rm -f " + shellQuote(archivo + ".old"));
      (void)cargaosinfo2("mv " + shellQuote(archivo) + " " + shellQuote(archivo + ".old"));
    } else {
      frontendLog("graviks: " + archivo + " is cut short; the older generation stays");
      (void)cargaosinfo2("rm -f " + shellQuote(archivo));
    }
  }
  if (isFolder("/hdd/images/config")) (void)cargaosinfo2("rm -rf /hdd/images/config");

  Result<std::string> orden = procesacopia(archivo);
  if (!orden) {
    frontendLog("graviks: backup command: " + orden.error().message);
    bloquear = false;
    falloCopia(archivo);
    return;
  }
  (void)cargaosinfo(orden.value(), false, std::string("gravik.log"));
  bloquear = false;
  if (archiveIsWhole(archivo)) {
    avanza();
    return;
  }
  falloCopia(archivo);
}

void graviks::falloCopia(const std::string& archivo) {
  textotxt = _("ERROR creating copy. See /tmp/gravik.log for more info") + " - " + archivo;
  (void)cargaosinfo2("rm -f " + shellQuote(archivo));
  auto opened = session.open<MessageBox>(textotxt, MessageBox::TYPE_ERROR);
  if (!opened) frontendLog("graviks: " + opened.error().message);
  label("texto").setText(textotxt);
  logError(textotxt);
  paso = 0;
}

}  // namespace plugin
