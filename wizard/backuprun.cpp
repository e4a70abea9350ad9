// The backup run: the shot of TimerTemp, one second after the step-3 page was drawn.
//
// The previous archive is kept as the ".old" generation, "/hdd/images/config" goes, the archive
// command is built and run with its output in "/tmp/gravik.log". tar writes the new archive under
// a name the restore never looks for ("<archive>.part"), and only once that lists whole does it
// take the archive's name. So an archive under its own name is always whole: the earlier one
// becomes the ".old" generation without being read again, a truncated one (a full stick, a read
// error) never stands under the name and the wizard never goes on to flash on it, and a run
// killed in its tar leaves the last good archive whole and its own cut one under the temporary
// name, which the next run drops. The archive takes its name only once its bytes are on disk, and
// the name itself is put on disk before the wizard goes on: the stick is armed to flash over the
// receiver only on an archive that a switch-off cannot take away. The archive holds "/etc/shadow"
// and the user's keys: it is owner-only from its first byte.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "backup/contents.h"
#include "frontend/Directories.h"
#include "frontend/Log.h"
#include "frontend/MessageBox.h"
#include "frontend/Session.h"
#include "helpers/files.h"
#include "helpers/runners.h"
#include "helpers/strings.h"
#include "state/state.h"
#include "state/translation.h"
#include "wizard/graviks.h"
#include "wizard/steps.h"

namespace plugin {

namespace {

// Where tar writes the archive until it lists whole. It does not end in ".tar.gz", so that no
// archive search and no restore takes it for an archive.
std::string partialName(const std::string& archivo) {
  return archivo + ".part";
}

// The archive lists to its end.
bool archiveIsWhole(const std::string& archivo) {
  return cargaosinfo2("tar -tzf " + shellQuote(archivo) + " >/dev/null 2>&1").has_value();
}

// Creates `path` empty and owner-only, whatever the umask, for tar to write into: tar truncates
// the file it is given and keeps its mode, so no one else can read the archive at any moment. On
// a file system without modes the mode change is refused and nothing changes.
Result<void> createPrivate(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Error::fromErrno("cannot create " + path, errno);
  (void)::fchmod(fd, 0600);
  ::close(fd);
  return {};
}

// Makes the regular file at `path` owner-only. Whatever else stands at the name (a link, a folder)
// is left as it is, and a link is never followed: one at the archive's name pointing at a system
// file must not change that file.
void makePrivate(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  // Opened without following a link and without waiting on a FIFO put there since: the mode is
  // changed only when what was opened is still a regular file.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) (void)::fchmod(fd, 0600);
  ::close(fd);
}

// Why the backup failed, for the user whom the error box sends to "/tmp/gravik.log".
void logReason(const std::string& reason) {
  frontendLog("graviks: " + reason);
  (void)appendToFile(kBackupLog, "ERROR: " + reason + "\n");
}

// The whole archive `parcial` under the name `archivo`, on disk: its bytes before it takes the
// name, the backup folder's entry after. Fails at the first step that does.
Result<void> guardaArchivo(const std::string& parcial, const std::string& archivo) {
  if (auto synced = syncPath(parcial); !synced) return synced.error();
  if (::rename(parcial.c_str(), archivo.c_str()) != 0) {
    return Error::fromErrno("cannot rename " + parcial + " to " + archivo, errno);
  }
  return syncPath(archivo.substr(0, archivo.rfind('/') + 1));
}

}  // namespace

void graviks::creacopia() {
  const std::string archivo = backuppath + backupfile;
  const std::string parcial = partialName(archivo);
  (void)cargaosinfo2("rm -f " + shellQuote(parcial));
  // An archive or its older generation left by an earlier version of the plugin may be readable
  // by others.
  for (const std::string& copia : {archivo, archivo + ".old"}) makePrivate(copia);
  if (fileExists(archivo)) {
    (void)cargaosinfo2("rm -f " + shellQuote(archivo + ".old"));
    (void)cargaosinfo2("mv " + shellQuote(archivo) + " " + shellQuote(archivo + ".old"));
  }
  if (isFolder("/hdd/images/config")) (void)cargaosinfo2("rm -rf /hdd/images/config");

  // The log starts with this run: what an earlier run listed there would mislead.
  (void)::truncate(kBackupLog, 0);
  Result<OrdenCopia> orden = procesacopia(parcial);
  if (orden) {
    if (auto created = createPrivate(parcial); !created) orden = created.error();
  }
  if (!orden) {
    logReason("backup command: " + orden.error().message);
    bloquear = false;
    falloCopia(archivo);
    return;
  }
  (void)cargaosinfo(orden.value().orden, false, std::string("gravik.log"));
  // Written after tar's list, which rewrote the log.
  for (const std::string& omitida : orden.value().omitidas) {
    (void)appendToFile(
        kBackupLog, "LEFT OUT (the path holds a NUL byte): " + escapeControlBytes(omitida) + "\n");
  }
  bloquear = false;
  if (archiveIsWhole(parcial)) {
    auto guardado = guardaArchivo(parcial, archivo);
    if (guardado) {
      avanza();
      return;
    }
    logReason(guardado.error().message);
  }
  falloCopia(archivo);
}

void graviks::falloCopia(const std::string& archivo) {
  textotxt = _("ERROR creating copy. See /tmp/gravik.log for more info") + " - " + archivo;
  (void)cargaosinfo2("rm -f " + shellQuote(partialName(archivo)));
  auto opened = session.open<MessageBox>(textotxt, MessageBox::TYPE_ERROR);
  if (!opened) frontendLog("graviks: " + opened.error().message);
  label("texto").setText(textotxt);
  logError(textotxt);
  paso = 0;
}

}  // namespace plugin
