// The installation loop: one package after another through the package manager.

#include "restore/FirstUpdate.h"
#include "restore/packages.h"
#include "restore/restorelog.h"
#include "state/translation.h"

namespace plugin {

namespace {

// A translated pattern with its one "%s" filled in.
std::string fill(const std::string& pattern, const std::string& value) {
  std::string text = pattern;
  if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace

void FirstUpdate::ipkgCallback(IpkgComponent::Event event, const std::string&) {
  // Once the loop has ended, a late report of the package that was skipped last carries nothing
  // on: the closing has begun and must not start twice.
  if (abandonado || !installing) return;
  const int count = static_cast<int>(ipklist.size());
  if (event == IpkgComponent::EVENT_ERROR && ipkindex != lastindex && ipkindex >= 0 &&
      ipkindex < count) {
    lastindex = ipkindex;
    const auto& entry = ipklist[ipkindex];
    const std::string message = fill(_("ERROR installing %s"), entry.description);
    logLine(logPath(), " ERROR Installing " + entry.value);
    get<FIFOList>("errors").addItem(message);
    get<Label>("process").setText(message);
  }
  if (event != IpkgComponent::EVENT_DONE) return;

  ipkindex += 1;
  if (ipkindex >= count) {
    get<ProgressBar>("progreso").hide();
    get<Label>("process").hide();
    get<Label>("text").show();
    // The packages that failed or were skipped stay listed up to the reboot: the user must see
    // that the restore did not bring everything back.
    auto& errors = get<FIFOList>("errors");
    if (errors.getItems().empty()) errors.hide();
    get<Label>("percent").hide();
    logLine(logPath(), " **** PLUGINS INSTALLED ****");
    installing = false;
    return finaliza();
  }
  const auto& entry = ipklist[ipkindex];
  const int percent = installPercent(ipkindex, count);
  get<ProgressBar>("progreso").setValue(percent);
  get<Label>("percent").setText(std::to_string(percent) + "%");
  get<Label>("process").setText(fill(_("Installing %s"), entry.description));
  logLine(logPath(), " Installing " + entry.value);
  ipkg.startCmd(IpkgComponent::CMD_INSTALL, {{"package", "--force-overwrite " + entry.value}});
}

void FirstUpdate::next() {
  if (keyAction(RestoreKey::Exit, keyState()) != KeyAction::Skip) return;
  const int count = static_cast<int>(ipklist.size());
  // The last package too: one that hangs would otherwise hold the restore until the receiver is
  // switched off, and the restored settings would never be adjusted to the new image.
  if (ipkindex < 0 || ipkindex >= count || ipkindex == lastindex) return;
  lastindex = ipkindex;
  const auto& entry = ipklist[ipkindex];
  logLine(logPath(), " ERROR Installing " + entry.value);
  get<FIFOList>("errors").addItem(fill(_("ERROR installing %s"), entry.description));
  // The stopped command's one EVENT_DONE moves the loop on (to the closing after the last
  // package); its error report, if any, finds the package already listed.
  ipkg.stop();
  ipkg.cmdFinished(-1);
}

}  // namespace plugin
