// The image's identity, the receiver's address, the model table file and the image's own
// package list, read at their receiver paths.

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

#include "helpers/paths.h"
#include "helpers/sysinfo.h"
#include "state/state.h"
#include "state/tables.h"

namespace plugin {
namespace {

namespace fs = std::filesystem;

const std::string kTable = "/usr/lib/enigma2/python/Plugins/Extensions/graviks/configbox.conf";

TEST(SysinfoBox, VersionOfTheRunningImage) {
  EXPECT_EQ(getsoversion(), "7.1.004");
  std::ofstream("/etc/image-version") << "box_type=tolbox4k\nversion=7.1\nbuild=\n";
  EXPECT_EQ(getsoversion(), "NA");
  std::ofstream("/etc/image-version") << "box_type=tolbox4k\nversion=7.1\n";
  EXPECT_EQ(getsoversion(), "NA");
}

TEST(SysinfoBox, AddressOfTheReceiversHostName) {
  char host[256] = {};
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  std::ofstream("/etc/hosts") << "127.0.0.1 localhost\n192.168.1.10 " << host << "\n";
  EXPECT_EQ(getInfoNet(), "192.168.1.10");
  std::ofstream("/etc/hosts") << "127.0.0.1 localhost\n";
  EXPECT_EQ(getInfoNet(), "NA");
}

TEST(SysinfoBox, ModelTableReadAsWindows1252WithCrlfLines) {
  fs::create_directories(fs::path(kTable).parent_path());
  if (fs::exists(kTable)) fs::rename(kTable, kTable + ".shipped");
  std::ofstream(kTable, std::ios::binary)
      << "\r\n###4001\r\ntolbox/tb4k\r\n\r\nCopie la imagen en el pendrive \x93USB\x94\r\n"
         "### 2002\r\ntolbox/tbhd\r\nPulse\tOK\r\n###3003\r\nxxx\r\nSin actualizaci\xF3n\r\n";
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(infoboxnum("4001"),
            Pair("tolbox/tb4k", "Copie la imagen en el pendrive \xE2\x80\x9CUSB\xE2\x80\x9D"));
  EXPECT_EQ(infoboxnum("2002"), Pair("tolbox/tbhd", "PulseOK"));
  EXPECT_EQ(infoboxnum("3003"), Pair("", "Sin actualizaci\xC3\xB3n"));
  EXPECT_EQ(infoboxnum("5005"), Pair("", ""));

  // A byte the code page leaves undefined: the table is used as it was read.
  std::ofstream(kTable, std::ios::binary) << "###4001\nfolder/\x81x\nText\n";
  EXPECT_EQ(infoboxnum("4001"), Pair("folder/\x81x", "Text"));

  std::ofstream(kTable, std::ios::binary).close();
  EXPECT_EQ(infoboxnum("4001"), Pair("", ""));
  fs::remove(kTable);
  EXPECT_EQ(infoboxnum("4001"), Pair("", ""));
  if (fs::exists(kTable + ".shipped")) fs::rename(kTable + ".shipped", kTable);
}

TEST(SysinfoBox, ExclusionsWithAndWithoutTheImagesPackageList) {
  protegidos = protegidosText();
  fs::remove("/etc/tolvaneP");
  struct Case {
    const char* name;
    bool without;
    bool with;
  } cases[] = {
      {"devicemanager", false, false},
      {"skindefault", false, false},
      {"", false, false},
      {"foo", true, false},
      {"bar", true, false},
      {"myplugin", true, true},
      {"foo2", true, true},
  };
  for (const Case& c : cases) {
    auto valid = rutavalida(c.name);
    ASSERT_TRUE(valid.ok());
    EXPECT_EQ(valid.value(), c.without) << c.name;
  }
  std::ofstream("/etc/tolvaneP")
      << "virtual/mipsel-oe-linux-gcc virtual/mipsel-oe-linux-compilerlibs virtual/libc "
         "enigma2-plugin-extensions-foo enigma2-plugin-skins-bar-hd";
  for (const Case& c : cases) {
    auto valid = rutavalida(c.name);
    ASSERT_TRUE(valid.ok());
    EXPECT_EQ(valid.value(), c.with) << c.name;
  }
  // A package list that cannot be read is an error, not an empty list.
  fs::remove("/etc/tolvaneP");
  fs::create_directory("/etc/tolvaneP");
  EXPECT_FALSE(rutavalida("foo").ok());
  fs::remove("/etc/tolvaneP");
}

}  // namespace
}  // namespace plugin
