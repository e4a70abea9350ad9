// Step 1 of the update wizard ("Home"): where the new image comes from, the free space of the
// stick and of the backup device, and the warnings when no backup device can be used.

#include <memory>

#include "backup/zips.h"
#include "frontend/Directories.h"
#include "helpers/files.h"
#include "helpers/storage.h"
#include "helpers/texts.h"
#include "state/state.h"
#include "state/translation.h"
#include "wizard/graviks.h"
#include "wizard/steps.h"

namespace plugin {

namespace {

constexpr const char* kOnlineModules[] = {
    "/usr/lib/enigma2/python/Plugins/SystemPlugins/SoftwareManager/Flash_online.pyo",
    "/usr/lib/enigma2/python/Plugins/SystemPlugins/SoftwareManager/Flash_online.so",
};

// One of the two files is enough. This only decides whether "online" is offered; the module is
// really loaded in `callOnline`, which can still fail and handles that itself.
bool onlineAvailable() {
  for (const char* file : kOnlineModules) {
    if (fileExists(file)) return true;
  }
  return false;
}

std::string freeText(const std::string& folder) {
  // `Freespace` counts in KiB and the factor turns that into bytes: 2048 KiB is passed on as
  // 2097152.
  return Humanizer(Freespace(folder) * 1024) + " " + _("free");
}

}  // namespace

// Builds the source list anew at each call, so zips copied to the stick in the meantime turn up
// after a redraw, and an earlier choice gives way to the new default.
void graviks::paginaOrigen() {
  const std::string netSuffix = net ? _(" (Existing network mount. Can't be used)") : "";
  hide("txt2b");
  hide("txt3b");
  hide("txt4b");
  hide("img2");
  hide("img3");
  hide("img4");
  show("key_red");
  show("img_red");
  show("key_green");
  show("img_green");
  show("key_blue");
  show("texto");
  label("key_green").setText(_("Continue"));
  label("key_red").setText(_("Cancel"));
  configList().hide();

  // The old row was made from `*selusbs`, so the rows go before the selection they belong to is
  // destroyed.
  list.clear();
  selusbs.reset();
  std::vector<std::pair<std::string, std::string>> zips;
  if (!mediausb.empty()) {
    // A search that fails counts as no zips, and the list falls back on the other sources.
    for (const std::string& zip : getzips(mediausb).value_or(std::vector<std::string>{})) {
      zips.emplace_back(zip, gettam(zip));
    }
  }
  ImageSources fuentes = imageSources(rutausb, mediausb, infousb, zips, onlineAvailable());
  // The path comes back with double slashes merged, or as "NO_USB" when the stick offers nothing.
  rutausb = fuentes.rutausb;
  selusbs = std::make_unique<ConfigSelection>(std::move(fuentes.choices), fuentes.defaultKey);
  list.push_back(getConfigListEntry(_("Source") + "->", *selusbs));
  configList().setList(list);
  // The selection still exists with its default on this box type; only its row is hidden, so code
  // that reads `selusbs` needs no special case.
  if (wetek) {
    configList().hide();
  } else {
    configList().show();
  }
  hide("file");

  std::string texto =
      (wetek ? _("This tool allows to make backup of main settings.")
             : _("This tool makes it easy to install a new firmware keeping your settings and "
                 "data.")) +
      "\n";
  if (!mediausb.empty() && isFolder(mediausb)) {
    texto += "\n" + _("USB Storage") + ": " + mediausb + " -> " + freeText(mediausb) + netSuffix;
  }
  // `isDevice` rules out the two placeholder values, which the branches below then tell apart.
  // Both set `verde` to false, but only "/NA/NA/" also hides the green key, as there is no device
  // to try.
  if (isDevice(mediapath) && isFolder(mediapath)) {
    texto += "\n" + _("Backup Disk") + ": " + mediapath + " -> " + freeText(mediapath);
  } else if (mediapath == "Try device") {
    show("key_yellow");
    texto += "\n" + _("Backup Disk") + ": " + _("Press yellow button to try device");
    verde = false;
  } else if (mediapath == "/NA/NA/") {
    texto += "\n" + _("WARNING. An internal or external device, mounted at /media/, is necessary "
                      "to use this tool");
    verde = false;
    hide("img_green");
    hide("key_green");
  }
  // Separate from the cases above: the yellow key is offered even when the current backup device
  // works, so that another one can be chosen.
  if (selectdevice) {
    show("key_yellow");
    texto += "\n" + _("Press yellow button to try device");
  }
  label("texto").setText(texto);
}

}  // namespace plugin
