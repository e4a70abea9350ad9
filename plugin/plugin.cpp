#include "plugin/plugin.h"

#include <libintl.h>

#include <cstdlib>
#include <exception>
#include <functional>

#include "frontend/Directories.h"
#include "frontend/Language.h"
#include "frontend/Log.h"
#include "frontend/Module.h"
#include "frontend/Session.h"
#include "frontend/boxbranding.h"
#include "frontend/config.h"
#include "helpers/files.h"
#include "helpers/modules.h"
#include "helpers/storage.h"
#include "plugin/layouts.h"
#include "restore/FirstUpdate.h"
#include "state/state.h"
#include "state/translation.h"
#include "wizard/getDevices.h"
#include "wizard/graviks.h"
#include "wizard/graviksAyuda.h"

namespace plugin {

namespace {

constexpr const char* kForceRestoreMarker = "/etc/forzar-tolvane.info";
constexpr const char* kPathNote = "/tmp/tolvanegraviksPath.log";

template <class E, class... Args>
E& settingsKey(const std::string& name, Args&&... defaults) {
  // The front end may have made the key already (it reads config.misc.firstrun itself); keep its
  // element, which others hold, rather than replace it.
  if (E* existing = config.misc.find<E>(name)) return *existing;
  return config.misc.add<E>(name, std::forward<Args>(defaults)...);
}

bool firstRun() {
  auto* firstrun = config.misc.find<ConfigBoolean>("firstrun");
  return firstrun && firstrun->value();
}

}  // namespace

Result<void> startModule() {
  // The menu plugin is bound first, with the other facilities: without it there is no load.
  auto esHD = importName<std::function<bool()>>("Plugins.Extensions.Vornel.plugin", "esHD");
  if (!esHD) return esHD.error();

  lang = language.getLanguage();
  lenguaje = lang.substr(0, 2);
  setenv("LANGUAGE", lenguaje.c_str(), 1);
  bindtextdomain("enigma2", resolveFilename(SCOPE_LANGUAGE).c_str());
  textdomain("enigma2");
  bindtextdomain("graviks",
                 (resolveFilename(SCOPE_PLUGINS) + "Extensions/graviks/locale/").c_str());
  // The catalogues hold UTF-8, and the screens show UTF-8 whatever the process locale says.
  bind_textdomain_codeset("enigma2", "UTF-8");
  bind_textdomain_codeset("graviks", "UTF-8");
  glenguaje = lenguaje;

  // The box type is read once: the archive keeps its name for the life of the module.
  auto boxType = getBoxType();
  if (!boxType) return boxType.error();
  resetState(boxType.value());

  auto hardinfo = importName<std::function<std::string(bool)>>("Plugins.Extensions.Vornel.hardinfo",
                                                               "tipoModelo");
  if (!hardinfo) return hardinfo.error();
  tipoModelo = hardinfo.value();

  settingsKey<ConfigYesNo>("graviks_skin_default", true);

  // Each screen asks esHD() for itself, after translation is set up: the titles are translated
  // now, in the language of this start.
  const auto& hd = esHD.value();
  graviksAyuda::skin = graviksAyudaLayout(hd());
  getDevices::skin = getDevicesLayout(hd());
  graviks::skin = graviksLayout(hd());
  settingsKey<ConfigBoolean>("firstrun", true);
  FirstUpdate::skin = FirstUpdateLayout(hd());
  return {};
}

std::vector<PluginDescriptor> Plugins(const PluginArguments&) {
  std::vector<PluginDescriptor> list;
  PluginDescriptor menu;
  menu.name = _("Tolvane updates wizard");
  menu.description = _("Allows install new firmware keeping settings and data.");
  menu.where = {PluginDescriptor::WHERE_MENU};
  menu.icon = "icon.png";
  menu.fnc = MenuFunction(startSetup);
  list.push_back(menu);

  PluginDescriptor pluginMenu = menu;
  pluginMenu.where = {PluginDescriptor::WHERE_PLUGINMENU};
  pluginMenu.fnc = SessionFunction([](Session& session) { main(session); });
  list.push_back(pluginMenu);

  if (firstRun() || fileExists(kForceRestoreMarker)) {
    if (getRutaRes() &&
        (fileExists(backuppath + backupfile) || fileExists(backuppath + kFixedArchiveName))) {
      PluginDescriptor wizard;
      wizard.name = _("Tolvane auto restore");
      wizard.where = {PluginDescriptor::WHERE_WIZARD};
      wizard.needsRestart = true;
      wizard.fnc = WizardEntry{1,
                               [](Session& session, const std::string& message) {
                                 return std::make_unique<FirstUpdate>(
                                     session, RestoreOpener::FirstStart, message);
                               },
                               ""};
      list.push_back(wizard);
    }
    // Written as it is, not through a shell: a device name with a quote or a backslash stays
    // what it is. Nothing reads the note, so a failed write changes nothing else.
    (void)replaceFile(kPathNote, mediapath + "::" + backuppath + "\n");
  }
  return list;
}

std::vector<MenuEntry> startSetup(const std::string& menuid) {
  if (menuid != "extended") return {};
  return {MenuEntry{_("Tolvane updates wizard"), [](Session& session) { main(session); },
                    "tolvanegraviks", 99}};
}

void main(Session& session) {
  // The front end shows nothing when the wizard cannot open; its log says why.
  try {
    auto opened = session.open<graviks>();
    if (!opened) frontendLog("graviks: the update wizard did not open: " + opened.error().message);
  } catch (const std::exception& e) {
    frontendLog(std::string("graviks: the update wizard did not open: ") + e.what());
  }
}

}  // namespace plugin
