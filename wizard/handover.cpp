// Model information and the hand-over at step 4: the reboot into the receiver's USB update, the
// online flashing screen with its checks, and the reboot itself.

#include <filesystem>
#include <system_error>
#include <tuple>

#include "backup/zips.h"
#include "frontend/Directories.h"
#include "frontend/Log.h"
#include "frontend/MessageBox.h"
#include "frontend/Module.h"
#include "frontend/Pixmap.h"
#include "frontend/Session.h"
#include "helpers/files.h"
#include "helpers/modules.h"
#include "helpers/runners.h"
#include "helpers/storage.h"
#include "helpers/strings.h"
#include "helpers/sysinfo.h"
#include "helpers/texts.h"
#include "state/state.h"
#include "state/translation.h"
#include "wizard/graviks.h"
#include "wizard/steps.h"

namespace plugin {

namespace {

constexpr const char* kModelFile = "/usr/bin/Tolvane.info";
constexpr const char* kFlashOnlineModule = "Plugins.SystemPlugins.SoftwareManager.Flash_online";
// Compared with `Freespace`, which counts in KiB: 300000 KiB is about 293 MiB, which the refusal
// text rounds to 300Mb.
constexpr int64_t kOnlineFreeKiB = 300000;

// Makes one level only, so the parent must exist already. A folder that is already there is no
// error; any other failure is logged and the caller goes on.
void makeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directory(path, error);
  if (error) frontendLog("graviks: cannot make " + path + ": " + error.message());
}

}  // namespace

// Runs before every page is drawn, step 0 included, so the pages can count on fresh `rutausb`,
// `infobox` and `infousb`. Without a readable model file `modelo` and `numero` keep their earlier
// values, at first "[000]NA" and "000".
void graviks::chequea() {
  // A model file that cannot be read counts as a missing one.
  if (fileExists(kModelFile)) {
    if (Result<std::string> line = readFile(kModelFile)) {
      modelo = replaceText(line.value(), "\n", "");
      numero = devStrTm(modelo, "[", "]");
    } else {
      frontendLog("graviks: model file: " + line.error().message);
    }
  }
  // This overwrites `rutausb` at each build, so a value step 1 stored there, such as "NO_USB",
  // does not last past the next page. It must follow the reading of `numero`.
  std::tie(rutausb, infobox) = infoboxnum(numero);
  const std::string carpeta = mediausb + rutausb;
  const bool versionFile = !rutausb.empty() && fileExists(carpeta + "/imageversion");
  const std::string version = versionFile ? usbImageVersion(carpeta) : "";
  // The current `infousb` goes in as well as out: it is what remains when the version file gives
  // no version.
  UsbInfo info = usbInfo(rutausb, infobox, versionFile, version, carpeta, infousb);
  infousb = info.infousb;
  if (info.showCkfile) show("ckfile");
}

void graviks::callOnline() {
  // The online flashing screen is looked up before the checks; when it cannot be had the wizard
  // says so and stays at step 4.
  std::string failure;
  ScreenFactory flashOnline;
  if (auto factory = importName<ScreenFactory>(kFlashOnlineModule, "FlashOnline"); !factory) {
    failure = factory.error().message;
  } else {
    flashOnline = factory.value();
  }
  // Logs the reason and shows it in a box. The returns that follow it come before `close()`, so
  // the wizard stays open; a box that cannot be opened is only logged.
  auto refuse = [this](const std::string& why) {
    frontendLog("graviks: online flashing screen: " + why);
    auto opened = session.open<MessageBox>(
        _("The online flashing tool cannot be opened.") + "\n" + why, MessageBox::TYPE_ERROR);
    if (!opened) frontendLog("graviks: " + opened.error().message);
  };
  if (!failure.empty()) {
    refuse(failure);
    return;
  }
  // No `refuse` here, because `xcheck_hdd` has already told the user why. It comes after the
  // lookup since it also empties the flash folder, which is pointless when there is no screen to
  // open.
  if (!xcheck_hdd()) return;
  std::unique_ptr<Screen> screen = flashOnline(session, {{"destpath", mediapath}});
  if (!screen) {
    refuse("no screen");
    return;
  }
  if (auto opened = session.openScreen(std::move(screen)); !opened) {
    refuse(opened.error().message);
    return;
  }
  // Reached only once the flashing screen is open, so a failed hand-over never leaves the user
  // without the wizard.
  close();
}

// Tests first, changes last: nothing on the device is touched until the path, the free space and
// the flashing program have all passed. The path is tested before its free space is asked for.
bool graviks::xcheck_hdd() {
  auto refuse = [this](const std::string& text) {
    auto opened = session.open<MessageBox>(_(text), MessageBox::TYPE_ERROR);
    if (!opened) frontendLog("graviks: " + opened.error().message);
    return false;
  };
  if (!isDevice(mediapath) || !isFolder(mediapath)) {
    return refuse(
        "No device found !!\nPlease make sure you have a device mounted.\n\nExit plugin.");
  }
  if (Freespace(mediapath) < kOnlineFreeKiB) {
    return refuse(
        "Not enough free space on device !!\nYou need at least 300Mb free space.\n\nExit plugin.");
  }
  if (!fileExists("/usr/bin/ofgwrite")) {
    return refuse(
        "ofgwrite not found !!\nPlease make sure you have ofgwrite installed in "
        "/usr/bin/ofgwrite.\n\nExit plugin.");
  }
  // `mediapath` must end in a slash: "/media/hdd/" gives "/media/hdd/images" and
  // "/media/hdd/images/flash".
  imagePath = mediapath + "images";
  flashPath = imagePath + "/flash";
  if (!isFolder(imagePath)) makeFolder(imagePath);
  // The flash folder starts empty, so files of an earlier image cannot mix with the new one. The
  // parent is made before it because `makeFolder` does not create missing parents.
  if (fileExists(flashPath)) (void)cargaosinfo2("rm -rf " + shellQuote(flashPath));
  makeFolder(flashPath);
  return true;
}

void graviks::resetea() {
  (void)cargaosinfo2("reboot");
}

}  // namespace plugin
