// The update wizard's page builder: the frame every page shares, step 2 (the backup options) and
// step 3 (the backup start). Step 1 is in sourcepage.cpp, step 4 in imagepage.cpp.

#include "frontend/Directories.h"
#include "frontend/Log.h"
#include "helpers/files.h"
#include "helpers/runners.h"
#include "helpers/strings.h"
#include "restore/restorelog.h"
#include "state/state.h"
#include "state/translation.h"
#include "wizard/graviks.h"
#include "wizard/steps.h"

namespace plugin {

// The defaults come before the page: step 1 may set `verde` to false or show the yellow key again,
// which would be lost if these lines ran later. `falloImagen` calls this again from inside step 4,
// after setting `paso` to 0, so the inner call ends in the default case and does not loop.
void graviks::actualiza() {
  verde = true;
  chequea();
  hide("key_yellow");
  switch (paso) {
    case 1:
      paginaOrigen();
      break;
    case 2:
      paginaOpciones();
      break;
    case 3:
      paginaCopia();
      break;
    case 4:
      paginaFinal();
      break;
    default:
      // Step 0, after a failure: the page keeps what it shows.
      break;
  }
}

void graviks::paginaOpciones() {
  // Without a usable backup device nothing is drawn and the previous page's widgets stay as they
  // were.
  if (!isDevice(mediapath) || !isFolder(mediapath)) return;
  show("txt2b");
  hide("txt3b");
  hide("txt4b");
  hide("txt2");
  show("txt3");
  show("txt4");
  show("img2");
  hide("img3");
  hide("img4");
  list = backupOptionRows("Include custom files of xml file");
  configList().setList(list);
  configList().show();
  hide("texto");
  hide("ckfile");
  show("key_red");
  hide("key_yellow");
  show("img_red");
  show("key_green");
  show("key_blue");
  show("img_green");
  label("key_green").setText(_("Continue"));
  label("key_red").setText(_("Back"));
  hide("file");
  label("file").setText(replaceText(mediausb + infousb, "//", "/"));
}

void graviks::paginaCopia() {
  // A changed skin choice is written to disk before the timer can start the backup; an unchanged
  // one costs no write.
  if (auto* skinDefault = config.misc.find("graviks_skin_default");
      skinDefault && skinDefault->isChanged()) {
    skinDefault->save();
    if (auto saved = configfile.save(); !saved) {
      frontendLog("graviks: settings not saved: " + saved.error().message);
    }
  }
  show("txt2b");
  show("txt3b");
  hide("txt4b");
  hide("txt2");
  hide("txt3");
  show("txt4");
  // While this is set, `greenMove` answers Nothing and `leavingCase` asks about cancelling the
  // backup. `paginaFinal` clears it when step 4 is drawn.
  bloquear = true;
  show("img2");
  show("img3");
  hide("img4");
  configList().hide();
  show("texto");
  hide("key_yellow");

  std::vector<std::pair<std::string, bool>> items{
      {_("Channels"), copychannels.value()},
      {_("Picon files a other images"), copyfiles.value()},
      {_("Scripts and camd files"), copycam.value()},
      {_("Common settings"), copysettings.value()},
  };
  // The same file test as in `backupOptionRows`, so the summary names these two options only when
  // the user was offered them. Change both together.
  if (fileExists("/etc/TolvaneGraviks.xml")) {
    items.emplace_back(_("Plugins and Skins"), copyplugins.value());
    items.emplace_back(_("Extra files of .xml"), copyxml.value());
  }
  // `textotxt` is only borrowed here, for the log and the "file" label, and is emptied again
  // below.
  textotxt = optionSummary(items);

  // The restore log starts again with this backup: the date, then the option summary, appended
  // as it is (a translated text may hold any character).
  const std::string log = backuppath + kRestoreLog;
  (void)cargaosinfo2("date > " + shellQuote(log));
  if (auto written = appendToFile(log, "* " + textotxt + "\n"); !written) {
    frontendLog("graviks: restore log: " + written.error().message);
  }

  label("texto").setText(_("Creating backup file... Please wait") + "\n-> " + backuppath +
                         backupfile);
  label("file").setText(textotxt);
  show("file");
  hide("ckfile");
  show("key_red");
  show("img_red");
  hide("key_green");
  hide("key_blue");
  hide("img_green");
  hide("key_yellow");
  label("key_red").setText(_("Cancel"));
  // Must be empty before step 4: `paginaFinal` takes an empty `textotxt` as the sign of its first
  // build, and with any text left here it would show "ERROR 273" instead of unzipping the image.
  textotxt = "";
  // Armed last, so that the log has been started again and the page is set up before the backup
  // can run.
  TimerTemp.start(1000, true);
}

// Step 3 restarts this log, so the errors found in it belong to the latest backup. The line ends
// in a newline, and `texto` goes in as it is, line breaks included.
void graviks::logError(const std::string& texto) {
  const std::string log = backuppath + kRestoreLog;
  if (auto written = appendToFile(log, "->ERROR [" + texto + "]\n"); !written) {
    frontendLog("graviks: restore log: " + written.error().message);
  }
}

}  // namespace plugin
