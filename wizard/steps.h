#pragma once
// The update wizard's decisions as plain functions of its state: what each key does at each
// step, which road green takes at step 4, how leaving goes, and the texts and lists the pages
// build. The screen (wizard/graviks.h) calls them and acts on the answers.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frontend/config.h"

namespace plugin {

// Green (`avanza`): nothing while a backup is pending or running; at step 4 the hand-over;
// below it the next step.
enum class GreenMove { Nothing, NextStep, HandOver };
GreenMove greenMove(int paso, bool bloquear);

// Red and exit (`atras`): leave at steps 1, 4 and 0; step back at 2 and 3.
enum class RedMove { Leave, PreviousStep };
RedMove redMove(int paso);

// The hand-over at step 4: the backup-only box type ends, "online" opens the online flashing
// screen, every other source reboots into the receiver's USB update.
enum class HandOver { BackupOnly, Online, Reboot };
HandOver handOverRoad(bool wetek, const std::string& source);

// Leaving (`salir`), tested in this order.
enum class Leaving { AskCancelBackup, BackupCompleteNotice, AskFlashLater, CloseNow };
Leaving leavingCase(bool bloquear, int paso, bool wetek);

// False for the two "no device" placeholders, "Try device" and "/NA/NA/": no folder of those
// names is ever tested or made.
bool isDevice(const std::string& mediapath);

// A source key that names an image zip for the stick: it ends in "_usb.zip", in any letter case.
bool isUsbZip(const std::string& key);

// The model's instructions `infobox` followed by the note `aviso` that the image on the stick will
// not install by itself. Instructions that say the installation starts by itself are left out
// (they would promise that it does); any other stay, as they may be the very steps the user now
// takes by hand. `infobox` alone when there is no note.
std::string instruccionesConAviso(const std::string& infobox, const std::string& aviso);

// The message of the reboot road: the model's instructions with the note, as above.
std::string rebootMessage(const std::string& infousb, const std::string& infobox,
                          const std::string& aviso);

// What the model table and the stick say about the image folder (`chequea`).
struct UsbInfo {
  std::string infousb;
  bool showCkfile = false;
};
// `versionFile`: the image folder holds "imageversion"; `version`: its version text.
UsbInfo usbInfo(const std::string& rutausb, const std::string& infobox, bool versionFile,
                const std::string& version, const std::string& carpeta,
                const std::string& infousbBefore);

// The image sources of step 1 and the preselected one.
struct ImageSources {
  std::vector<ConfigSelection::Choice> choices;
  std::string defaultKey;
  std::string rutausb;  // "NO_USB" when nothing else could be offered
};
// `zips`: (path, size text) of the image zips on the stick, newest first.
ImageSources imageSources(std::string rutausb, const std::string& mediausb,
                          const std::string& infousb,
                          const std::vector<std::pair<std::string, std::string>>& zips,
                          bool online);

// The room an image zip needs on the stick: its size in whole MB plus 40 %.
struct UsbRoom {
  int64_t freeMb;
  int64_t needMb;
  bool enough() const { return freeMb >= needMb; }
};
UsbRoom usbRoom(int64_t freeKiB, int64_t zipBytes);

// The one-line option summary of step 3: "-> Channels: Yes | Picon files a other images: No".
// Each item is a translated label and the option's value.
std::string optionSummary(const std::vector<std::pair<std::string, bool>>& items);

// The label of the green key on the final page.
std::string greenLabel(const std::string& source, bool wetek);

// The summary block of the restore log, entries 1 to 12 (each begins with "\n").
struct SummaryFields {
  std::string modelo, tipomodelo, version, mediausb, rutausb;
  bool online = false;
  std::string verusb, mediapath;
  bool net = false;
  int mont = 0;
  std::string archivo, tam, txtzip, ziplog, textotxt, infobox;
};
std::string summaryBlock(const SummaryFields& f);

// The text appended to the final page's text after the force markers were set; with the note
// `aviso` (the image will not install by itself) the model's instructions as the reboot box words
// them, and the note alone on the online road.
std::string finalInstructions(const std::string& infobox, bool autoforce, bool online,
                              const std::string& aviso);

// The backup option rows: channels, picons, camd, settings, then the two rows of the user backup
// list while "/etc/TolvaneGraviks.xml" exists (the second one labelled `xmlLabel`), then the
// default-skin setting. The labels are translated here.
std::vector<ConfigListEntry> backupOptionRows(const std::string& xmlLabel);

}  // namespace plugin
