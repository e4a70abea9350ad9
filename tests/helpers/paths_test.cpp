// Path cleaning and the list of folder names that never go into a backup.

#include "helpers/paths.h"

#include <gtest/gtest.h>

#include "state/tables.h"

namespace plugin {
namespace {

// Path texts are quoted, names are reduced to a normal form, and lists of excluded names are built
// from the protected names or from package names. The lists hold normalised names between commas,
// so a lookup matches whole names and needs its name normalised in the same way.
TEST(Slash, QuotesOnlyPathsWithABlank) {
  EXPECT_EQ(slash("/media/hdd/my file"), "'/media/hdd/my file'");
  EXPECT_EQ(slash("/etc/enigma2/userbouquet*"), "/etc/enigma2/userbouquet*");
  EXPECT_EQ(slash("/etc/a\tb"), "/etc/a\tb");
}

// Markers go before single separators do: "pli_hd" loses "_hd" and gives "pli", while "metrixhd"
// has no separator and stays. Were the underscore removed first, "plihd" would remain. Commas
// survive, as in "ab,cd".
TEST(Limpiaruta, RemovesMarkersInOrder) {
  struct Case {
    const char* cuala;
    const char* clean;
  } cases[] = {
      {"tolvane_simple", "simple"},
      {"glass-tolvane", "glass"},
      {"x_tolvane", "x"},
      {"skin_default", "skindefault"},
      {"my_skin-hd", "myskin"},
      {"pli_hd", "pli"},
      {"metrixhd", "metrixhd"},
      {"a b\nc", "abc"},
      {"-", ""},
      {"_hd", ""},
      {"/usr/share/enigma2/", ""},
      {"a-b,c_d", "ab,cd"},
  };
  for (const Case& c : cases) EXPECT_EQ(limpiaruta(c.cuala), c.clean) << c.cuala;
}

// The commas on both sides rule out partial matches, and they find the first and last names only
// if the list itself starts and ends with a comma.
bool excluded(const std::string& excluidos, const std::string& name) {
  return excluidos.find("," + name + ",") != std::string::npos;
}

TEST(ExcluidosDe, HoldsTheProtectedNamesInNormalForm) {
  std::string excluidos = excluidosDe(protegidosText(), "");
  for (const char* name : {"devicemanager", "softwaremanager", "skindefault", "vfdicons", "vornel",
                           "tolvaneplug", "graviks", "metrixhd"}) {
    EXPECT_TRUE(excluded(excluidos, name)) << name;
  }
  // Whole names only, and callers normalise first.
  EXPECT_FALSE(excluded(excluidos, "skin-default"));
  // The stored name is followed by a comma, not by "2", so a longer name does not match.
  EXPECT_FALSE(excluded(excluidos, "devicemanager2"));
  EXPECT_FALSE(excluded(excluidos, "myplugin"));
  EXPECT_EQ(excluidos.front(), ',');
  // Two commas in a row would mean an empty name in the list.
  EXPECT_EQ(excluidos.find(",,"), std::string::npos);
}

// Package prefixes are cut and the rest is normalised, so "enigma2-plugin-systemplugins-sys_x"
// gives "sysx". Entries ahead of the first enigma2 package, such as virtual/libc, leave no
// "virtual" behind.
TEST(ExcluidosDe, TakesThePluginAndSkinPackagesOfTheImage) {
  struct Case {
    const char* paquetes;
    std::vector<const char*> in;
    std::vector<const char*> out;
  } cases[] = {
      {"virtual/mipsel-oe-linux-gcc virtual/mipsel-oe-linux-compilerlibs virtual/libc "
       "enigma2-plugin-extensions-foo enigma2-plugin-skins-bar-hd",
       {"foo", "bar"},
       {"virtual"}},
      {"enigma2-plugin-extensions-vrnmenu-menu1 enigma2-plugin-systemplugins-sys_x",
       {"menu1", "sysx"},
       {"vrnmenumenu1"}},
      // A name that does not begin with enigma2 sticks to the one before it.
      {"enigma2-plugin-extensions-foo busybox enigma2-plugin-skins-bar",
       {"foobusybox", "bar"},
       {"foo"}},
      // Line feeds are removed, not turned into separators.
      {"enigma2-plugin-extensions-foo\nenigma2-plugin-skins-bar\n", {"foobar"}, {"foo", "bar"}},
  };
  for (const Case& c : cases) {
    // With no protected names given, what is found comes from the packages alone.
    std::string excluidos = excluidosDe("", c.paquetes);
    for (const char* name : c.in) EXPECT_TRUE(excluded(excluidos, name)) << c.paquetes << name;
    for (const char* name : c.out) EXPECT_FALSE(excluded(excluidos, name)) << c.paquetes << name;
  }
}

}  // namespace
}  // namespace plugin
