/*
 * Chains the first-start screens through their close callbacks. runFirstStart copies the plugins'
 * wizard list, and openWizard shows one wizard and returns; the callback given to openScreen
 * resumes at the next index. After the last wizard, StartWizard opens if the firstrun setting is
 * still true, and its finish() clears that setting and writes the settings file.
 */
#include "frontend/StartWizard.h"

#include <memory>

#include "frontend/ActionMap.h"
#include "frontend/Label.h"
#include "frontend/Language.h"
#include "frontend/Log.h"
#include "frontend/PluginComponent.h"
#include "frontend/Session.h"
#include "frontend/config.h"

namespace {

const char* const kSkin =
    R"(<screen name="StartWizard" position="center,center" size="800,400" title="Welcome">
  <widget name="text" position="20,20" size="760,300" font="Regular;24" transparent="1"/>
  <widget name="key_green" position="20,340" size="200,40" font="Regular;22" halign="center" valign="center" backgroundColor="#00198132"/>
</screen>)";

// Looks the element up by name on each call, since a module may have replaced it; a missing
// element, or one that is no ConfigBoolean, counts as no first start.
bool firstRun() {
  auto* firstrun = config.misc.find<ConfigBoolean>("firstrun");
  return firstrun && firstrun->value();
}

// Opens the wizard at `index` of `wizards`, then the next one when it closes, then the welcome.
void openWizard(Session& session, std::shared_ptr<const std::vector<WizardEntry>> wizards,
                size_t index) {
  // Advances just past entries that cannot be shown. If entry 0 has no screen function and entry 1
  // opens, the call returns at index 1 and closing that screen calls openWizard with 2.
  for (; index < wizards->size(); ++index) {
    const WizardEntry& entry = (*wizards)[index];
    if (!entry.screen) continue;
    std::unique_ptr<Screen> screen;
    try {
      screen = entry.screen(session, entry.argument);
    } catch (const std::exception& error) {
      frontendLog(std::string("first start: wizard failed: ") + error.what());
      continue;
    }
    if (!screen) continue;
    // The callback holds its own share of the list, which keeps it alive after runFirstStart has
    // returned; the session is held by reference and must outlive the screen.
    auto opened =
        session.openScreen(std::move(screen), [&session, wizards, index](const DialogResult&) {
          openWizard(session, wizards, index + 1);
        });
    if (opened) return;
    frontendLog("first start: " + opened.error().message);
  }
  // A wizard may have ended the first start itself.
  if (firstRun()) (void)session.open<StartWizard>();
}

}  // namespace

StartWizard::StartWizard(Session& owner) : Screen(owner, kSkin) {
  setTitle(frontendTranslate("Welcome"));
  add<Label>("text", frontendTranslate("Welcome to your receiver.") + "\n\n" +
                         frontendTranslate("Press OK to finish the first start."));
  add<Label>("key_green", frontendTranslate("OK"));
  add<ActionMap>("actions", std::vector<std::string>{"OkCancelActions", "ColorActions"},
                 ActionMap::Actions{{"ok", [this] { finish(); }}, {"green", [this] { finish(); }}});
}

void StartWizard::finish() {
  if (auto* firstrun = config.misc.find<ConfigBoolean>("firstrun")) {
    firstrun->setValue(false);
    firstrun->save();
  }
  // The element's save() above changed just the stored lines in memory; this call writes them to
  // disk. A failure is logged and the screen still closes.
  if (auto saved = configfile.save(); !saved) {
    frontendLog("first start: " + saved.error().message);
  }
  close();
}

void runFirstStart(Session& session) {
  if (!firstRun()) return;
  auto wizards = std::make_shared<const std::vector<WizardEntry>>(plugins.wizards());
  openWizard(session, wizards, 0);
}
