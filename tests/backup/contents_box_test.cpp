// The archive command built on a receiver: each option's paths, the softcam, the picons, the
// plugin and skin folders, the user list, the package list, and the tar line run for real.

#include "backup/contents.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "frontend/Picon.h"
#include "frontend/config.h"
#include "helpers/runners.h"
#include "helpers/strings.h"
#include "state/state.h"
#include "state/tables.h"
#include "tests/support/Files.h"

namespace plugin {
namespace {

namespace fs = std::filesystem;

const std::string kArchive = "/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz";
const std::string kCommand = "tar -cvzf " + kArchive + " ";
const std::string kExtensions = "/usr/lib/enigma2/python/Plugins/Extensions/";

// " p1 p2 ..." of one table entry, as the command carries it.
std::string entryWords(size_t k) {
  std::string words;
  std::stringstream paths(rutascopiaTable()[k]);
  for (std::string path; std::getline(paths, path, ',');) words += " " + path;
  return words;
}

class BackupBox : public ::testing::Test {
 protected:
  void SetUp() override {
    resetState("tolbox4k");
    options(false, false, false, false, false, false);
    searchPaths.clear();
    fs::create_directories("/media/hdd/backup");
    ASSERT_EQ(::chdir("/"), 0);
  }
  static void options(bool channels, bool files, bool cam, bool settings, bool plugins, bool xml) {
    copychannels.setValue(channels);
    copyfiles.setValue(files);
    copycam.setValue(cam);
    copysettings.setValue(settings);
    copyplugins.setValue(plugins);
    copyxml.setValue(xml);
  }
  static std::string command() {
    auto built = procesacopia(kArchive);
    EXPECT_TRUE(built.ok()) << (built.ok() ? "" : built.error().message);
    return built.ok() ? built.value().orden : "";
  }
};

TEST_F(BackupBox, WithEveryOptionOffOnlyThePackageListGoesIn) {
  EXPECT_EQ(command(), kCommand + " /etc/plugins");
  std::string log = slurp("/tmp/rutascopiar");
  ASSERT_NE(log.find('\n'), std::string::npos);
  EXPECT_EQ(log.substr(log.find('\n') + 1), " /etc/plugins\n");
}

TEST_F(BackupBox, EachOptionAloneAndAllTogether) {
  struct Case {
    const char* what;
    bool channels, files, cam, settings;
    std::string paths;
  } cases[] = {
      {"channels", true, false, false, false, entryWords(0)},
      {"display icons", false, true, false, false, entryWords(1)},
      {"softcam", false, false, true, false, entryWords(2)},
      {"settings", false, false, false, true, entryWords(3)},
      {"all four", true, true, true, true,
       entryWords(0) + entryWords(1) + entryWords(2) + entryWords(3)},
  };
  for (const Case& c : cases) {
    options(c.channels, c.files, c.cam, c.settings, false, false);
    EXPECT_EQ(command(), kCommand + c.paths + " /etc/plugins") << c.what;
  }
}

TEST_F(BackupBox, PluginReloadPatternGoesInWhenPluginsAreNotKept) {
  fs::create_directories(kExtensions + "reloadPlugin");
  EXPECT_EQ(command(), kCommand + " " + kExtensions + "reloadPlugin/* /etc/plugins");
  options(false, false, false, false, true, false);
  EXPECT_EQ(command(), kCommand + " /etc/plugins");
  fs::remove_all(kExtensions + "reloadPlugin");
}

TEST_F(BackupBox, SoftcamNamedByBinCamd) {
  struct Case {
    const char* contents;
    std::string extra;
  } cases[] = {
      {"oscam_11.5\n", ""},
      {"CCcam\n", ""},
      {"Oscam\n", ""},
      {"sbox2\n", ""},
      {"mgcamd\n", " /usr/bin/mgcamd"},
      {"OSCam", " /usr/bin/OSCam"},
  };
  options(false, false, true, false, false, false);
  for (const Case& c : cases) {
    write("/etc/.BinCamd", c.contents);
    EXPECT_EQ(command(), kCommand + entryWords(2) + c.extra + " /etc/plugins") << c.contents;
  }
  fs::remove("/etc/.BinCamd");
  EXPECT_EQ(command(), kCommand + entryWords(2) + " /etc/plugins");
}

TEST_F(BackupBox, EpgCacheAndPiconFolders) {
  options(false, true, false, false, false, false);
  auto& epg = config.misc.add<ConfigText>("epgcache_filename", "/home/root/epg.dat");
  searchPaths = {"/media/usb/picon/",
                 "/usr/share/enigma2/",
                 "/usr/share/enigma2/piconlcd/",
                 "/picon/",
                 "/hdd/picon/",
                 "/",
                 "/usr/share/enigma2/picon/"};
  auto& picons = config.misc.add<ConfigText>("tol_picon_path", "/media/usb/picon/");
  EXPECT_EQ(command(), kCommand + entryWords(1) +
                           " /home/root/epg.dat /picon/ /usr/share/enigma2/picon/"
                           " /media/usb/picon/ /etc/plugins");

  // Only "/home" paths; an entry equal to the list's last path is not seen as a duplicate.
  epg.setValue("/media/hdd/epg.dat");
  searchPaths = {"/usr/share/enigma2/vfd_icons/", "/picon dir/"};
  picons.setValue("/picon dir/");
  EXPECT_EQ(command(),
            kCommand + entryWords(1) +
                " /usr/share/enigma2/vfd_icons/ '/picon dir/' '/picon dir/' /etc/plugins");
  epg.setValue("/homework/epg.dat");
  searchPaths.clear();
  picons.setValue("-picons");
  EXPECT_EQ(command(), kCommand + entryWords(1) + " /homework/epg.dat ./-picons /etc/plugins");
}

TEST_F(BackupBox, PluginAndSkinFoldersNeedTheUserListAndPassTheExclusions) {
  const std::string skins = "/usr/share/enigma2/";
  fs::create_directories(kExtensions + "MyPlugin");
  fs::create_directories(kExtensions + "DeviceManager");
  fs::create_directories(kExtensions + "ImageOwn");
  fs::create_directories(kExtensions + "my plugin's $(x)");
  write(kExtensions + "readme.txt", "x");
  write(skins + "MySkin/skin.xml", "x");
  write(skins + "LcdOnly/skin_display.xml", "x");
  fs::create_directories(skins + "NoSkin");
  write(skins + "display/MyDisplay/skin_display.xml", "x");
  write("/etc/tolvaneP", "enigma2-plugin-extensions-imageown enigma2-plugin-skins-other");
  options(false, false, false, false, true, false);

  EXPECT_EQ(command(), kCommand + " /etc/plugins");

  write("/etc/TolvaneGraviks.xml", "");
  std::string built = command();
  auto has = [&](const std::string& word) {
    return built.find(" " + word + " ") != std::string::npos;
  };
  EXPECT_TRUE(has(kExtensions + "MyPlugin")) << built;
  EXPECT_TRUE(has(shellQuote(kExtensions + "my plugin's $(x)"))) << built;
  EXPECT_TRUE(has(skins + "MySkin")) << built;
  EXPECT_TRUE(has(skins + "LcdOnly")) << built;
  EXPECT_TRUE(has(skins + "display/MyDisplay")) << built;
  EXPECT_FALSE(has(kExtensions + "DeviceManager")) << built;
  EXPECT_FALSE(has(kExtensions + "ImageOwn")) << built;
  EXPECT_FALSE(has(kExtensions + "readme.txt")) << built;
  EXPECT_FALSE(has(skins + "NoSkin")) << built;
  EXPECT_FALSE(has(kExtensions + "graviks")) << built;
  EXPECT_EQ(built.substr(built.size() - 13), " /etc/plugins");
  EXPECT_FALSE(fs::exists("/tmp/templist"));
}

TEST_F(BackupBox, PackageListFromThePackageManager) {
  write("/etc/plugins", "stale\n");
  command();
  EXPECT_EQ(slurp("/etc/plugins"), "enigma2-plugin-extensions-foo\nrclone\n");
}

TEST_F(BackupBox, APackageManagerThatFailsFailsTheBackupAndKeepsTheOldList) {
  write("/etc/plugins", "enigma2-plugin-extensions-old\n");
  write("/usr/local/bin/opkg", "#!/bin/sh\nexit 1\n");
  fs::permissions("/usr/local/bin/opkg", fs::perms::owner_all);
  std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", ("/usr/local/bin:" + path).c_str(), 1);
  auto built = procesacopia(kArchive);
  setenv("PATH", path.c_str(), 1);
  fs::remove("/usr/local/bin/opkg");
  ASSERT_FALSE(built.ok());
  EXPECT_NE(built.error().message.find("opkg list-installed"), std::string::npos);
  EXPECT_EQ(slurp("/etc/plugins"), "enigma2-plugin-extensions-old\n");
}

TEST_F(BackupBox, HostileUserListIsArchivedOrSkippedAndNeverRun) {
  const std::string dir = "/etc/userfiles/";
  const std::vector<std::string> names = {
      "plain.conf", "with blank.conf", "a';touch /tmp/injected;'b", "$(touch /tmp/injected)",
      "semi;colon", "star*",           "back`touch /tmp/injected`", "quote\"d"};
  for (const std::string& name : names) write(dir + name, name);
  write(dir + "starry", "must stay out: the list's entries are literal");
  write(dir + "new\nline", "a name with a line end cannot be listed");
  write("/-dash", "relative to the shell's folder");
  std::string list;
  for (const std::string& name : names) list += dir + name + "\n";
  list += "-dash,\r\n" + dir + "new\nline\n";
  write("/etc/TolvaneGraviks.xml", list);
  options(false, false, false, false, false, true);

  std::string orden = command();
  (void)cargaosinfo(orden, false, std::string("gravik.log"));
  EXPECT_FALSE(fs::exists("/tmp/injected"));

  auto members = readShellLine("tar -tzf " + kArchive);
  ASSERT_TRUE(members.ok()) << slurp("/tmp/gravik.log");
  std::set<std::string> listed;
  std::stringstream lines(members.value());
  for (std::string line; std::getline(lines, line);) listed.insert(line);
  std::set<std::string> expected = {"etc/plugins", "./-dash"};
  for (const std::string& name : names) expected.insert("etc/userfiles/" + name);
  EXPECT_EQ(listed, expected) << slurp("/tmp/gravik.log");

  // The log carries the list with double quotes in place of single ones.
  std::string log = slurp("/tmp/rutascopiar");
  std::string second = log.substr(log.find('\n') + 1);
  std::string cret = orden.substr(kCommand.size());
  std::replace(cret.begin(), cret.end(), '\'', '"');
  EXPECT_EQ(second, cret + "\n");
}

// Given the softcam's folder and a folder of the user's list kept behind links, each named with
// its trailing "/": tar gets the folder behind the link under the path's own name. A link named
// without the "/", a link to a file and a link inside a named folder go in as links.
TEST_F(BackupBox, AFolderNamedWithItsSlashIsArchivedThroughItsLinkOtherLinksStayLinks) {
  write("/var/keys/oscam.server", "[reader]\nlabel = card\n");
  write("/var/mydata/notes.txt", "notes\n");
  write("/var/kept/file.txt", "kept\n");
  write("/etc/realdir/own.txt", "own\n");
  write("/etc/target.conf", "target\n");
  fs::remove_all("/etc/tuxbox/config");
  fs::create_directories("/etc/tuxbox");
  fs::create_directory_symlink("/var/keys", "/etc/tuxbox/config");
  fs::create_directory_symlink("../var/mydata", "/etc/mydata");
  fs::create_directory_symlink("/var/kept", "/etc/nolast");
  fs::create_directory_symlink("/var/kept", "/etc/realdir/inner");
  fs::create_symlink("/etc/target.conf", "/etc/filelink");
  write("/etc/TolvaneGraviks.xml", "/etc/mydata/\n/etc/nolast\n/etc/filelink\n/etc/realdir/\n");
  options(false, false, true, false, false, true);

  const std::string orden = command();
  EXPECT_NE(orden.find(" /etc/tuxbox/config/. "), std::string::npos) << orden;
  EXPECT_NE(orden.find(" /etc/mydata/. /etc/nolast /etc/filelink /etc/realdir/ "),
            std::string::npos)
      << orden;
  // The other entries of the softcam table stay as the table has them.
  const std::string table =
      replaceText(entryWords(2), " /etc/tuxbox/config/ ", " /etc/tuxbox/config/. ");
  EXPECT_EQ(orden.substr(0, kCommand.size() + table.size()), kCommand + table);

  (void)cargaosinfo(orden, false, std::string("gravik.log"));
  ASSERT_EQ(
      ::system(
          ("rm -rf /tmp/out && mkdir /tmp/out && tar -xzf " + kArchive + " -C /tmp/out").c_str()),
      0)
      << slurp("/tmp/gravik.log");
  struct Case {
    const char* path;
    fs::file_type type;
    std::string bytes;
  } cases[] = {
      {"etc/tuxbox/config", fs::file_type::directory, ""},
      {"etc/tuxbox/config/oscam.server", fs::file_type::regular, "[reader]\nlabel = card\n"},
      {"etc/mydata", fs::file_type::directory, ""},
      {"etc/mydata/notes.txt", fs::file_type::regular, "notes\n"},
      {"etc/nolast", fs::file_type::symlink, ""},
      {"etc/filelink", fs::file_type::symlink, ""},
      {"etc/realdir/own.txt", fs::file_type::regular, "own\n"},
      {"etc/realdir/inner", fs::file_type::symlink, ""},
  };
  for (const Case& c : cases) {
    const std::string path = std::string("/tmp/out/") + c.path;
    EXPECT_EQ(fs::symlink_status(path).type(), c.type) << c.path << "\n"
                                                       << slurp("/tmp/gravik.log");
    if (!c.bytes.empty()) {
      EXPECT_EQ(slurp(path), c.bytes) << c.path;
    }
  }
  auto members = readShellLine("tar -tzf " + kArchive);
  ASSERT_TRUE(members.ok());
  EXPECT_EQ(members.value().find("file.txt"), std::string::npos) << members.value();
  EXPECT_FALSE(fs::exists("/tmp/out/var"));
}

TEST_F(BackupBox, ArchiveHoldsWhatTheOptionsAskedFor) {
  write("/etc/enigma2/lamedb", "services");
  write("/etc/enigma2/userbouquet.favourites.tv", "#NAME Favourites");
  write("/etc/enigma2/settings", "config.misc.firstrun=false\n");
  write("/usr/share/enigma2/piconlcd/1_0_1.png", "png");
  options(true, false, false, true, false, false);
  (void)cargaosinfo(command(), false, std::string("gravik.log"));
  auto members = readShellLine("tar -tzf " + kArchive);
  ASSERT_TRUE(members.ok()) << slurp("/tmp/gravik.log");
  const std::string& text = members.value();
  for (const char* member : {"etc/enigma2/lamedb\n", "etc/enigma2/userbouquet.favourites.tv\n",
                             "etc/enigma2/settings\n", "etc/plugins\n"}) {
    EXPECT_NE(text.find(member), std::string::npos) << member << text;
  }
  EXPECT_EQ(text.find("piconlcd"), std::string::npos) << text;
}

}  // namespace
}  // namespace plugin
