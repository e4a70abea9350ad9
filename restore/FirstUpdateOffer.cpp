// The offer of the previous image's packages, and the start of their installation.

#include <filesystem>

#include "frontend/Directories.h"
#include "helpers/files.h"
#include "helpers/runners.h"
#include "restore/FirstUpdate.h"
#include "restore/packages.h"
#include "restore/restorelog.h"
#include "state/translation.h"

namespace plugin {

namespace {

constexpr const char* kPackageList = "/etc/plugins";
constexpr const char* kForceMarker = "/etc/forzar-tolvane.info";
constexpr const char* kInstalledScratch = "/tmp/graviks_installed";
constexpr const char* kUpdatingPicture =
    "/usr/lib/enigma2/python/Plugins/Extensions/graviks/img/updating-plugins.png";

// What "opkg list-installed" prints; "" when it fails.
std::string installedPackages() {
  std::string installed;
  if (cargaosinfo2(std::string("opkg list-installed >") + kInstalledScratch + " 2>/dev/null"))
    installed = readFile(kInstalledScratch).valueOr("");
  std::error_code ec;
  std::filesystem::remove(kInstalledScratch, ec);
  return installed;
}

}  // namespace

void FirstUpdate::ofrecePaquetes() {
  paso = 5;
  if (!fileExists(kPackageList)) return tolvaneplug(true);

  std::string installed = installedPackages();
  if (fileExists(kForceMarker)) installed = "";
  auto packageList = readFile(kPackageList);
  if (!packageList) logLine(logPath(), "->ERROR [" + packageList.error().message + "]");
  const PackageOffer offer = packageOffer(packageList.valueOr(""), installed);
  for (const auto& name : offer.refused) logLine(logPath(), "->PACKAGE NAME REFUSED[" + name + "]");
  for (const auto& package : offer.offered)
    list.addSelection(package.shown, package.name, package.index);

  if (!offer.offered.empty()) {
    get<Pixmap>("flecha").hide();
    get<Label>("text").hide();
    get<Label>("text2").show();
    list.show();
    get<Pixmap>("fondoupdating").hide();
    get<Label>("key_red").setText(_("Toggle All"));
    get<Label>("key_red").show();
    get<Label>("key_green").setText(_("Continue"));
    get<Label>("key_green").show();
    get<Pixmap>("img_green").show();
    get<Pixmap>("img_red").show();
    get<Label>("text2").setText(
        _("Detected the following plugins and drivers installed in the previous image. Keep "
          "selected those you wish to install now."));
    return;
  }
  get<Label>("text").setText(mensaje + "\n\n" + _("Completed. Sytem will be restarted."));
  finaliza();
}

void FirstUpdate::instalaPaquetes() {
  if (installing) return;
  installing = true;
  ipklist = list.getSelectionsList();
  if (ipklist.empty()) return finaliza();

  list.hide();
  get<Label>("key_red").hide();
  get<Label>("key_green").hide();
  get<Pixmap>("img_green").hide();
  get<Pixmap>("img_red").hide();
  get<Label>("text2").hide();
  get<ProgressBar>("progreso").show();
  get<Label>("process").show();
  get<Label>("percent").show();
  get<Pixmap>("flecha").show();
  auto& errors = get<FIFOList>("errors");
  errors.show();
  if (errors.itemHeight() > 0) errors.setLimit(errors.height() / errors.itemHeight());
  auto& fondo = get<Pixmap>("fondoupdating");
  fondo.show();
  fondo.setPixmapFromFile(kUpdatingPicture);

  logLine(logPath(), "\n **** INSTALLING PLUGINS ****");
  ipkgCallback(IpkgComponent::EVENT_DONE);
}

}  // namespace plugin
