// The pieces of the archive command that depend only on text: the package list, the user list,
// the softcam rule and the tar words of outside paths.

#include "backup/contents.h"

#include <gtest/gtest.h>

#include "helpers/runners.h"
#include "state/tables.h"

namespace plugin {
namespace {

TEST(ListaPaquetes, KeepsPluginsVpnAndRcloneWithoutTheUsbDrivers) {
  const std::string opkg =
      "busybox - 1.31\n"
      "enigma2-plugin-drivers-dvb-usb-turbo - 1.0\n"
      "enigma2-plugin-extensions-foo - 2.0-r1\n"
      "rclone - 1.50\n"
      "openvpn - 2.4\n"
      "enigma2-plugin-skins-bar\n"
      "enigma2-plugin-drivers-dvb-edicombo - 1\n"
      "libopenvpn-extra - 1\n"
      "\n";
  EXPECT_EQ(listaPaquetes(opkg),
            "enigma2-plugin-extensions-foo\nrclone\nopenvpn\nenigma2-plugin-skins-bar\n"
            "libopenvpn-extra\n");
  EXPECT_EQ(listaPaquetes(""), "");
}

TEST(ListaPaquetes, LeavesOutEveryOneOfTheDrivers) {
  std::string opkg;
  for (const std::string& driver : driversUSB()) opkg += driver + " - 1.0\n";
  EXPECT_EQ(driversUSB().size(), 25u);
  EXPECT_EQ(listaPaquetes(opkg), "");
}

TEST(RutasUsuario, SplitsAtLineEndsAndCommasAndTrimsBlanks) {
  using Paths = std::vector<std::string>;
  struct Case {
    const char* texto;
    Paths paths;
  } cases[] = {
      {"/etc/a\r\n/etc/b,/etc/c d", {"/etc/a", "/etc/b", "/etc/c d"}},
      {"ab", {}},
      {"\n\n\n", {}},
      {" /etc/x* ,\n\n\n/etc/y\n", {"/etc/x*", "/etc/y"}},
      {"relative/file,-rf", {"relative/file", "-rf"}},
  };
  for (const Case& c : cases) EXPECT_EQ(rutasUsuario(c.texto), c.paths) << c.texto;
}

TEST(RutaSoftcam, LeavesOutTheSoftcamsTheOptionTakesAnyway) {
  struct Case {
    const char* contenido;
    std::optional<std::string> path;
  } cases[] = {
      {"oscam_11.5\n", std::nullopt},  {"CCcam2.3\n", std::nullopt}, {"Oscam\n", std::nullopt},
      {"sbox\n", std::nullopt},        {"", std::nullopt},           {"\n", std::nullopt},
      {"mgcamd\n", "/usr/bin/mgcamd"}, {"OSCam", "/usr/bin/OSCam"},  {"ncam\n", "/usr/bin/ncam"},
  };
  for (const Case& c : cases) EXPECT_EQ(rutaSoftcam(c.contenido), c.path) << c.contenido;
}

TEST(ArgumentoTar, QuotesAndKeepsALeadingHyphenFromBeingAnOption) {
  EXPECT_EQ(argumentoTar("/etc/a"), "/etc/a");
  EXPECT_EQ(argumentoTar("-rf"), "./-rf");
  EXPECT_EQ(argumentoTar("--to-command=reboot"), "./--to-command=reboot");
  EXPECT_EQ(argumentoTar("/etc/c d"), "'/etc/c d'");
  EXPECT_EQ(argumentoTar("/etc/x*"), "'/etc/x*'");
  EXPECT_EQ(argumentoTar("/etc/a';reboot;'b"), shellQuote("/etc/a';reboot;'b"));
}

TEST(Tables, FiveListsWithTheirCountsAndTheProtectedNames) {
  auto tables = rutascopiaTable();
  ASSERT_EQ(tables.size(), 5u);
  const size_t counts[] = {11, 2, 22, 42, 4};
  for (size_t k = 0; k < 5; ++k) {
    size_t paths = 1;
    for (char c : tables[k]) paths += c == ',';
    EXPECT_EQ(paths, counts[k]) << k;
    EXPECT_EQ(tables[k].find(' '), std::string::npos) << k;
  }
  std::string names = protegidosText();
  size_t count = 0;
  for (char c : names) count += c == ',';
  EXPECT_EQ(count, 64u);
  EXPECT_EQ(names.back(), ',');
  EXPECT_EQ(names.find(' '), std::string::npos);
  EXPECT_EQ(names.find(",,"), std::string::npos);
}

}  // namespace
}  // namespace plugin
