/*
 * Takes the wizard's decisions and composes its texts without drawing anything or changing the
 * wizard's state. The callers pass in their state and act on the answer, so a rule about a key, a
 * source or a message can be changed here without touching the pages. Apart from the translations,
 * only `backupOptionRows` looks beyond its arguments, at the shared settings and a file. "online",
 * "NO_USB", "Try device" and "/NA/NA/" are keys compared letter for letter, so they must be
 * spelled the same wherever they are set or tested.
 */
#include "wizard/steps.h"

#include "frontend/Directories.h"
#include "helpers/strings.h"
#include "state/state.h"
#include "state/translation.h"

namespace plugin {

GreenMove greenMove(int paso, bool bloquear) {
  // Tested first, so a running backup swallows the green key whatever the step.
  if (bloquear) return GreenMove::Nothing;
  if (paso == 4) return GreenMove::HandOver;
  return GreenMove::NextStep;
}

RedMove redMove(int paso) {
  // Only steps 2 and 3 go back. After a failure (0) or a finished backup (4) the red key leaves
  // the wizard.
  if (paso == 1 || paso == 4 || paso == 0) return RedMove::Leave;
  if (paso > 1) return RedMove::PreviousStep;
  return RedMove::Leave;
}

HandOver handOverRoad(bool wetek, const std::string& source) {
  // Tested before the source, so this box type is never sent to flashing, even if its hidden
  // selection stands at "online".
  if (wetek) return HandOver::BackupOnly;
  if (source == "online") return HandOver::Online;
  return HandOver::Reboot;
}

Leaving leavingCase(bool bloquear, int paso, bool wetek) {
  // A running backup outranks the step; the box type matters only at step 4.
  if (bloquear) return Leaving::AskCancelBackup;
  if (paso == 4 && wetek) return Leaving::BackupCompleteNotice;
  if (paso == 4) return Leaving::AskFlashLater;
  return Leaving::CloseNow;
}

// Looks at the text alone: true does not mean that the folder exists, which is why the pages also
// ask `isFolder`.
bool isDevice(const std::string& ruta) {
  return !ruta.empty() && ruta != "Try device" && ruta != "/NA/NA/";
}

bool isUsbZip(const std::string& key) {
  // Upper and lower case count the same: "/media/usb/Box_USB.ZIP" passes, while "image.zip" and
  // the key "online" do not.
  return lower(key).ends_with("_usb.zip");
}

std::string instruccionesConAviso(const std::string& infobox, const std::string& aviso) {
  if (aviso.empty()) return infobox;
  // Instructions that promise an automatic start would contradict the warning, so the warning
  // replaces them; others are kept with the warning below. The promise is found by its translated
  // text, so `infobox` must be in the current language.
  if (infobox.empty() || infobox.find(_("Installation start automatically")) != std::string::npos) {
    return aviso;
  }
  return infobox + "\n" + aviso;
}

std::string rebootMessage(const std::string& infousb, const std::string& infobox,
                          const std::string& aviso) {
  std::string message = _("The system will be rebooted to flash image");
  if (!infousb.empty()) message += "\n" + infousb;
  return message + "\n" + instruccionesConAviso(infobox, aviso);
}

// The second field says whether the "ckfile" mark is shown, which happens only when a version file
// was found. Instructions without a path give an empty text, and a version file without a readable
// version keeps the earlier text.
UsbInfo usbInfo(const std::string& rutausb, const std::string& infobox, bool versionFile,
                const std::string& version, const std::string& carpeta,
                const std::string& infousbBefore) {
  if (rutausb.empty() && infobox.empty()) {
    return {_("Follow the manufacturer's instructions for your receiver"), false};
  }
  if (rutausb.empty()) return {"", false};
  if (versionFile) return {version.empty() ? infousbBefore : carpeta + "/" + version, true};
  return {_("Enter the new firm in usb stick") + " " + rutausb, false};
}

// The choices come in a fixed order: the image folder, the zips, then "online". With a folder
// "/box", one zip and the online screen, all three are listed and the zip is the default; without
// the zip the default is "online".
ImageSources imageSources(std::string rutausb, const std::string& mediausb,
                          const std::string& infousb,
                          const std::vector<std::pair<std::string, std::string>>& zips,
                          bool online) {
  ImageSources fuentes;
  const std::string infoLimpia = replaceText(infousb, "//", "/");
  if (!rutausb.empty()) rutausb = replaceText(rutausb, "//", "/");
  if (!rutausb.empty() && !mediausb.empty()) {
    fuentes.defaultKey = rutausb;
    fuentes.choices.emplace_back(rutausb, infoLimpia);
  }
  if (!mediausb.empty()) {
    for (size_t i = 0; i < zips.size(); ++i) {
      const auto& [path, size] = zips[i];
      // The first zip takes the default from the folder, so the order of `zips` decides which one
      // is preselected.
      if (i == 0) fuentes.defaultKey = path;
      fuentes.choices.emplace_back(path,
                                   "ZIP: " + replaceText(path, mediausb, "") + " (" + size + ")");
    }
  }
  // Keeps the list from being empty, so `defaultKey` always names one of the choices. "NO_USB"
  // also goes back as the path.
  if (fuentes.choices.empty()) {
    rutausb = "NO_USB";
    fuentes.defaultKey = "NO_USB";
    fuentes.choices.emplace_back("NO_USB", infoLimpia.empty() ? _("Manual install") : infoLimpia);
  }
  if (online) {
    // A reference, not a copy: after the assignment below, `d` reads "online" too.
    const std::string& d = fuentes.defaultKey;
    if (d.find(".zip") == std::string::npos && d.find(".ZIP") == std::string::npos) {
      fuentes.defaultKey = "online";
    }
    fuentes.choices.emplace_back("online", _("Flash Online"));
  }
  fuentes.rutausb = rutausb;
  return fuentes;
}

// Whole megabytes, rounded down, with 40% added for the unzipped files: a zip of 524288000 bytes
// is 500 MB and needs 700. The multiplication comes before the division, since 40 / 100 alone
// would be 0 in whole numbers.
UsbRoom usbRoom(int64_t freeKiB, int64_t zipBytes) {
  const int64_t zipMb = zipBytes / 1024 / 1024;
  return {freeKiB / 1024, zipMb + zipMb * 40 / 100};
}

std::string optionSummary(const std::vector<std::pair<std::string, bool>>& items) {
  std::string summary;
  for (const auto& [label, on] : items) {
    // An empty summary marks the first item, giving for example "-> Channels: Yes | Common
    // settings: No". No items give an empty text.
    summary += summary.empty() ? "-> " : " | ";
    summary += label + ": " + (on ? _("Yes") : _("No"));
  }
  return summary;
}

std::string greenLabel(const std::string& source, bool wetek) {
  if (wetek) return _("Finish");
  return source == "online" ? _("Flash online") : _("Reboot");
}

// Each line starts with its newline and the last has none after it, so what the caller appends
// next must begin with one, as the marker entries do.
std::string summaryBlock(const SummaryFields& f) {
  std::string block;
  block += "\n-> BOX[" + f.modelo + " - " + f.tipomodelo + "]";
  block += "\n-> CURRENT VERSION[" + f.version + "]";
  block += "\n-> USB[" + f.mediausb + "]";
  block += "\n-> PATH[" + f.rutausb + "]";
  block += f.online ? "\n-> SOURCE[Flash online]" : "\n-> SOURCE USB[" + f.verusb + "]";
  block += "\n-> MEDIA[" + f.mediapath + "]";
  block += std::string("\n-> NET[") + (f.net ? "True" : "False") + "]";
  block += "\n-> MONT[" + std::to_string(f.mont) + "]";
  block += "\n-> BACKUP[" + f.archivo + f.tam + "]";
  block += "\n**************************";
  block += f.online ? "\n-> FLASH-ONLINE" : "\n-> ZIP[" + f.txtzip + f.ziplog + "]";
  block += "\n-> INFO[" + f.textotxt + f.infobox + "]";
  return block;
}

std::string finalInstructions(const std::string& infobox, bool autoforce, bool online,
                              const std::string& aviso) {
  // The instructions in `infobox` are about the stick, so the online road leaves them out and
  // shows at most the warning.
  if (online) return aviso.empty() ? "" : "\n" + aviso;
  if (!aviso.empty()) return instruccionesConAviso(infobox, aviso);
  // The folder is armed but the instructions do not mention it, so they are presented as the
  // fallback in case the installation does not start.
  if (infobox.find(_("Installation start automatically")) == std::string::npos && autoforce) {
    return _("If the installation does not start automatically") + ": " + infobox;
  }
  return infobox;
}

// The rows are tied to the shared settings, the same objects `paginaCopia` reads for its summary.
// `xmlLabel` must come untranslated, as it is translated here.
std::vector<ConfigListEntry> backupOptionRows(const std::string& xmlLabel) {
  std::vector<ConfigListEntry> rows{
      getConfigListEntry(_("Include channel list"), copychannels),
      getConfigListEntry(_("Include picons files"), copyfiles),
      getConfigListEntry(_("Include camd and script files"), copycam),
      getConfigListEntry(_("Include common settings"), copysettings),
  };
  if (fileExists("/etc/TolvaneGraviks.xml")) {
    rows.push_back(getConfigListEntry(
        "** (Tolvane Staff) " + _("Include plugins, extensions and skins"), copyplugins));
    rows.push_back(getConfigListEntry("** (Tolvane Staff) " + _(xmlLabel), copyxml));
  }
  // The row appears only if the setting exists; the lookup gives null otherwise.
  if (auto* skinDefault = config.misc.find("graviks_skin_default")) {
    rows.push_back(getConfigListEntry(_("Leave the default skin of the new image"), *skinDefault));
  }
  return rows;
}

}  // namespace plugin
