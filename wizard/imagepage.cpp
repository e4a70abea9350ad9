// Step 4 of the update wizard ("Finish"): the image zip unzipped onto the stick and checked
// against its listing, the texts about the image to be flashed, the summary block of the restore
// log, the force markers in the stick's image folder (the zip's own last of all) and the final
// page.
//
// The image is prepared once: a later build of step 4 (a device chosen at step 4) shows the
// earlier text under "ERROR 273" and sends the wizard back, touching neither the stick nor the
// log. With no stick, or a restore log that cannot be written, no marker is touched: the restore
// at the new image's first start finds the image folder through that log. With no stick the
// wizard still goes to the end: the user flashes by hand after the reboot.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include "backup/contents.h"
#include "backup/zips.h"
#include "frontend/Directories.h"
#include "frontend/Log.h"
#include "frontend/MessageBox.h"
#include "frontend/Session.h"
#include "helpers/files.h"
#include "helpers/runners.h"
#include "helpers/storage.h"
#include "helpers/strings.h"
#include "helpers/sysinfo.h"
#include "helpers/texts.h"
#include "restore/restorelog.h"
#include "state/state.h"
#include "state/translation.h"
#include "wizard/graviks.h"
#include "wizard/steps.h"

namespace plugin {

namespace {

constexpr const char* kErrZipLog = "/tmp/graviks_errzip.log";

struct ForceMarkers {
  bool autoforce = false;  // the installation starts by itself at the reboot
  std::string entradas;    // the restore log's entries about the markers
  std::string sinForce;    // the "noforce" that could not become "force"; "" when none
};

// In the stick's image folder `carpeta`: "noforce" becomes "force", and "tolvaneforce" says the
// wizard left the folder in force mode. The log and `autoforce` tell what the folder holds
// afterwards, so a rename that fails (a read-only or full stick, a folder standing at "force")
// is logged as an error and never promises an installation that will not start.
ForceMarkers setForceMarkers(const std::string& carpeta) {
  ForceMarkers forzado;
  const std::string noforce = carpeta + "/noforce";
  if (isMarker(noforce)) {
    std::error_code error;
    std::filesystem::rename(noforce, carpeta + "/force", error);
    if (error) {
      forzado.sinForce = noforce;
      forzado.entradas +=
          "\n->ERROR [" + noforce + " cannot be renamed to force: " + error.message() + "]";
    } else {
      forzado.entradas += "\n-> NOFORCE RENAMED";
    }
  }
  if (isMarker(carpeta + "/force.update") || isMarker(carpeta + "/force")) {
    if (auto made = replaceFile(carpeta + "/tolvaneforce", "tolvaneforce\n"); !made) {
      frontendLog("graviks: " + made.error().message);
    }
    forzado.entradas += "\n-> FORCE MODE ENABLED";
    forzado.autoforce = true;
  }
  return forzado;
}

// The stick's and the backup device's file systems on disk: the image, the archive and its name,
// the restore log so far. Each is asked for the write errors it met, so that a stick or disk that
// lost what it was given is never armed over. Fails at the first that reports one.
Result<void> guardaParaForzar(const std::string& mediausb, const std::string& backuppath) {
  for (const std::string& carpeta : {mediausb, backuppath}) {
    if (auto synced = syncFileSystem(carpeta); !synced) return synced.error();
  }
  return {};
}

// What the final page and the reboot box tell the user when "noforce" stayed and nothing else
// arms the folder; "" otherwise. The system's reason stays in the log.
std::string avisoSinForce(const ForceMarkers& forzado) {
  if (forzado.autoforce || forzado.sinForce.empty()) return "";
  return replaceText(
      _("The image on the stick will not install by itself: %s cannot be renamed to force"), "%s",
      forzado.sinForce);
}

}  // namespace

void graviks::falloImagen(const std::string& texto, const std::string& registro) {
  auto opened = session.open<MessageBox>(texto, MessageBox::TYPE_ERROR);
  if (!opened) frontendLog("graviks: " + opened.error().message);
  logError(registro.empty() ? texto : registro);
  label("texto").setText(texto);
  paso = 0;
  actualiza();
}

void graviks::paginaFinal() {
  bloquear = false;
  show("txt2b");
  show("txt3b");
  show("txt4b");
  hide("txt2");
  hide("txt3");
  hide("txt4");
  show("img2");
  show("img3");
  show("img4");
  configList().hide();
  show("texto");
  show("file");

  const std::string clave = selusbs ? selusbs->value() : "";
  const bool online = selusbs && clave == "online";
  const bool primera = textotxt.empty();
  std::string txtzip;
  // The zip's own markers of the image folder: they arm the stick as soon as they are written, so
  // they are unzipped last, once the image, the archive and the log are on disk.
  std::vector<std::string> marcas;
  auto esMarca = [&marcas](const std::string& path) {
    return std::find(marcas.begin(), marcas.end(), path) != marcas.end();
  };
  // The check of an unzip run against the zip's listing (of the files `comprobar` takes), then
  // the run's own result; false after the failure exit.
  auto comprueba = [&](const std::optional<std::string>& unzipped,
                       const std::function<bool(const std::string&)>& comprobar) {
    if (!verificaDes(clave, mediausb, comprobar)) {
      std::string message = _("ERROR decompresing ZIP File") + "\n" +
                            _("The unzipped files do not match the contents of the zip file!");
      const std::string mismatch = replaceText(readFile(kErrZipLog).valueOr(""), "\n", "");
      message += "\n" + _("File") + ": " + clave;
      message += "\n" + _("Install Path") + ": " + mediausb;
      if (!mismatch.empty()) message += ":\n->" + mismatch;
      falloImagen(message, "* " + message + " - ");
      return false;
    }
    if (!unzipped) {
      falloImagen("* " + _("ERROR decompresing ZIP File") + " - ");
      return false;
    }
    return true;
  };
  const std::string unzip = "unzip -o -d " + shellQuote(mediausb) + " " + shellQuote(clave);

  // The image zip, on the first build only.
  if (primera && selusbs && isUsbZip(clave)) {
    std::error_code error;
    const auto zipBytes = std::filesystem::file_size(clave, error);
    if (error) {
      falloImagen("* " + _("ERROR decompresing ZIP File") + " -> " + clave);
      return;
    }
    const UsbRoom room = usbRoom(Freespace(mediausb), static_cast<int64_t>(zipBytes));
    if (!room.enough()) {
      const std::string head = _("Not free space avaiable in usb device");
      const std::string tail = mediausb + " " + std::to_string(room.freeMb) + "Mb " + _("free") +
                               ", " + _("need at least") + " " + std::to_string(room.needMb) + "Mb";
      falloImagen(head + ": \n" + tail, head + ":" + tail);
      return;
    }
    marcas = zipMarkers(devzip(clave), rutausb);
    const std::string retenidas = marcas.empty() ? "" : " -x" + zipPatterns(marcas);
    if (!comprueba(cargaosinfo2(unzip + retenidas), std::not_fn(esMarca))) return;
    txtzip = "* " + _("ZIP File decompresed") + " - ";
  }

  // What will be installed.
  const std::string carpeta = mediausb + rutausb;
  if (selusbs) infousb = clave;
  std::string verusb = "(NA)";
  if (fileExists(carpeta + "/imageversion")) {
    if (const std::string v = usbImageVersion(carpeta); !v.empty()) {
      verusb = v;
      infousb = _("It will be installed") + ": " + rutausb + "/->" + v;
    }
  }
  if (selusbs && infousb == clave) infousb = _("Usb path form image firmware") + ": " + rutausb;

  if (!primera) {
    label("texto").setText(_("ERROR 273") + ": \n" + textotxt);
    paso = 0;
    actualiza();
    return;
  }

  // The result page and the summary block.
  const std::string archivo = backuppath + backupfile;
  const std::string tam = " (" + gettam(archivo) + ")";
  std::string pre;
  label("file").setText(archivo + tam + " - " + _("Backup generated."));
  if (online) {
    textotxt = "\n" + _("Press [GREEN] to go flash online utility.");
  } else {
    pre = "\n" + _("Press [GREEN] for reboot box and flash new usb image.") + "\n";
    textotxt = "\n";
    infousb = replaceText(infousb, "//", "/");
    if (!infousb.empty()) textotxt = txtzip + infousb + "\n" + "\n";
  }
  std::string ziplog = "NOZIP";
  if (selusbs && isUsbZip(clave)) ziplog = clave + "->" + mediausb;

  const std::string log = backuppath + kRestoreLog;
  SummaryFields campos{modelo,    tipomodelo, getsoversion(), mediausb, rutausb, online, verusb,
                       mediapath, net,        mont,           archivo,  tam,     txtzip, ziplog,
                       textotxt,  infobox};
  if (auto written = appendToFile(log, summaryBlock(campos)); !written) {
    frontendLog("graviks: restore log: " + written.error().message);
    falloImagen(_("The restore log cannot be written") + ": " + log);
    return;
  }

  // Without a stick the markers' paths would be relative to the current folder: none is looked
  // for or written, and the user flashes by hand. With one, everything the flash and the restore
  // rest on (the archive and its older generation's name, the image on the stick, the log so far)
  // is put on disk before the markers arm it: a switch-off in between must not leave a stick
  // that flashes over something missing. A device that could not write it back fails the step
  // with every marker as it was.
  ForceMarkers forzado;
  if (mediausb.empty()) {
    frontendLog("graviks: no USB stick, force markers left alone");
  } else {
    if (auto guardado = guardaParaForzar(mediausb, backuppath); !guardado) {
      frontendLog("graviks: " + guardado.error().message);
      (void)appendToFile(kBackupLog, "ERROR: " + guardado.error().message + "\n");
      falloImagen(_("ERROR saving the image and the backup. See /tmp/gravik.log for more info"));
      return;
    }
    // Now the zip's own markers, and a marker with bytes checked once it is in place.
    if (!marcas.empty() && !comprueba(cargaosinfo2(unzip + zipPatterns(marcas)), esMarca)) return;
    forzado = setForceMarkers(carpeta);
  }
  auto_ = forzado.autoforce;
  aviso = avisoSinForce(forzado);
  if (auto written = appendToFile(log, forzado.entradas + "\n-> WAIT FOR REBOOT"); !written) {
    frontendLog("graviks: restore log: " + written.error().message);
  }

  textotxt += finalInstructions(infobox, auto_, online, aviso);
  label("texto").setText(pre + textotxt);
  hide("ckfile");
  show("key_red");
  show("img_red");
  show("key_green");
  show("key_blue");
  show("img_green");
  label("key_red").setText(_("Exit"));
  label("key_green").setText(greenLabel(clave, wetek));
}

}  // namespace plugin
