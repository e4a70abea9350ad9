/*
 * Loads the test plugins through the plugin list and by module name, and checks what they
 * contribute: menu entries, wizards, exported names and converters, or a logged reason when they
 * fail. The fixture points the plugin scope at the test folder for the length of each test. A
 * loaded module stays loaded, so the tests may run in any order in one process and the start-up
 * counters must still read 1.
 */
#include "frontend/PluginComponent.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>

#include "frontend/Converter.h"
#include "frontend/Log.h"
#include "frontend/Module.h"

namespace {

// The test plugins: Extensions/CoreGood (plugin menu, "extended" at weight 60, wizard priority
// 5), SystemPlugins/CoreImporter (imports CoreGood's helper module; "extended" at weight 20,
// wizard priority 1), Extensions/CoreBroken (imports a module that is not there) and
// Extensions/CoreNoSymbol (a library that is no module).
class TestPlugins : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("E2_SCOPE_PLUGINS", E2_TEST_PLUGINS, 1); }
  void TearDown() override { ::unsetenv("E2_SCOPE_PLUGINS"); }

  // Compares whole lines, so an expected text has to include the full reason, letter for letter.
  static bool logged(const std::string& line) {
    const auto& lines = frontendLogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// Gives the one text that tells entries apart, by their type: a menu entry's title, a wizard's
// argument, otherwise the name. With if constexpr the other branches are dropped for each type, so
// an item needs only the field that is read from it.
template <class T>
std::vector<std::string> namesOf(const std::vector<T>& items) {
  std::vector<std::string> names;
  for (const auto& item : items) {
    if constexpr (std::is_same_v<T, MenuEntry>) {
      names.push_back(item.title);
    } else if constexpr (std::is_same_v<T, WizardEntry>) {
      names.push_back(item.argument);
    } else {
      names.push_back(item.name);
    }
  }
  return names;
}

TEST_F(TestPlugins, LoadedPluginsAreListedInTheirMenusAndFailingOnesLeftOutWithTheirReason) {
  plugins.readPluginList();

  auto pluginMenu = plugins.getPlugins(PluginDescriptor::WHERE_PLUGINMENU);
  EXPECT_EQ(namesOf(pluginMenu), std::vector<std::string>{"Core good"});
  // Ends the test before the element access below if the list came back empty.
  ASSERT_EQ(pluginMenu.size(), 1u);
  EXPECT_EQ(pluginMenu[0].path, std::string(E2_TEST_PLUGINS) + "/Extensions/CoreGood/");
  // The importer's name comes from the other plugin's exported function.
  EXPECT_EQ(namesOf(plugins.getPlugins(PluginDescriptor::WHERE_MENU)),
            (std::vector<std::string>{"Core good", "Importer of TB-4K"}));

  // Entries are sorted by weight, 20 before 60, which is the reverse of the plugin order in the
  // check above.
  EXPECT_EQ(namesOf(plugins.menuEntries("extended")),
            (std::vector<std::string>{"Importer entry", "Core good entry"}));
  // Both plugins answer a menu id other than "extended" with an empty list.
  EXPECT_TRUE(plugins.menuEntries("setup").empty());
  // Wizards are sorted by priority, 1 before 5.
  EXPECT_EQ(namesOf(plugins.wizards()), (std::vector<std::string>{"importer", "good"}));

  EXPECT_TRUE(
      logged("plugin Extensions/CoreBroken failed to load: Plugins.Extensions.CoreBroken.plugin: "
             "No module named Plugins.Extensions.CoreMissing.plugin"));
  EXPECT_TRUE(
      logged("plugin Extensions/CoreNoSymbol failed to load: "
             "Plugins.Extensions.CoreNoSymbol.plugin: no e2_module in " E2_TEST_PLUGINS
             "/Extensions/CoreNoSymbol/plugin.so"));
}

TEST_F(TestPlugins, ModulesLoadOnceAndFailuresAreNotRetried) {
  plugins.readPluginList();
  // Neither the second read nor the reload may add the descriptors again: two wizards stay two.
  plugins.readPluginList();
  plugins.reloadDescriptors();
  EXPECT_EQ(plugins.wizards().size(), 2u);

  auto good = importModule("Plugins.Extensions.CoreGood.plugin");
  ASSERT_TRUE(good) << good.error().message;
  // Importing again returns the same module, not a second copy.
  EXPECT_EQ(importModule("Plugins.Extensions.CoreGood.plugin").value(), good.value());
  auto starts = good.value()->get<std::function<int()>>("starts");
  ASSERT_TRUE(starts);
  // The plugin raises this counter in its start-up function, so 1 means that none of the reads,
  // the reload or the imports ran it again.
  EXPECT_EQ(starts.value()(), 1);

  auto broken = importModule("Plugins.Extensions.CoreBroken.plugin");
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().message,
            "Plugins.Extensions.CoreBroken.plugin: No module named "
            "Plugins.Extensions.CoreMissing.plugin");
  // The broken plugin counts in the environment before its import fails. Still reading "1" after
  // two list reads, a reload and a direct import shows that the failure itself is remembered.
  EXPECT_STREQ(std::getenv("CORE_BROKEN_STARTS"), "1");
}

TEST_F(TestPlugins, ImportErrorsNameTheModule) {
  struct Case {
    const char* module;
    const char* message;
  };
  const Case cases[] = {
      {"Plugins.Extensions.Absent.plugin", "No module named Plugins.Extensions.Absent.plugin"},
      {"Components.Absent", "No module named Components.Absent"},
      {"Plugins.", "No module named Plugins."},
  };
  // An absent plugin, an absent component and a bare prefix are reported in the same words, with
  // the name exactly as it was asked for.
  for (const Case& c : cases) {
    auto module = importModule(c.module);
    ASSERT_FALSE(module) << c.module;
    EXPECT_EQ(module.error().message, c.message);
  }
  auto good = importModule("Plugins.Extensions.CoreGood.plugin");
  ASSERT_TRUE(good);
  // The plugin exports "starts" as a function returning int. Asking for another signature is an
  // error, worded as if the name were not there, and not a wrongly typed call.
  auto wrongType = good.value()->get<std::function<bool()>>("starts");
  ASSERT_FALSE(wrongType);
  EXPECT_EQ(wrongType.error().message, "Plugins.Extensions.CoreGood.plugin: no starts");
}

TEST_F(TestPlugins, ConvertersRegisteredByAModuleAreFoundByName) {
  // The plugin registers its converter in its start-up function, so the plugins have to be loaded
  // before convert can find it.
  plugins.readPluginList();
  EXPECT_EQ(convert("coreVersion", "Version"), "7.3");
  // An unknown converter gives no value at all, which differs from a known one that returns an
  // empty text.
  EXPECT_EQ(convert("coreUnknown", "Version"), std::nullopt);
  EXPECT_TRUE(logged("skin: no converter coreUnknown"));
}

}  // namespace
