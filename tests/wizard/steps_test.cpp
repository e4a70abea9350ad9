// The update wizard's decisions, as plain functions of its state.

#include "wizard/steps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "wizard/getDevices.h"
#include "wizard/graviksAyuda.h"

namespace plugin {
namespace {

// What each key does at each step, and which road green takes at step 4.
TEST(StepDispatch, KeysByStep) {
  struct Case {
    int paso;
    bool bloquear;
    GreenMove green;
    RedMove red;
  };
  // The flag takes green away at steps 3 and 4: {3, true} and {4, true} give Nothing, while the
  // same steps with false move on or hand over. Red never sees the flag, so a locked step 3 can
  // still be left backwards. Step 0 is where a failed run ends up: green goes on from there and
  // red leaves, as at step 1.
  const Case kCases[] = {
      {1, false, GreenMove::NextStep, RedMove::Leave},
      {2, false, GreenMove::NextStep, RedMove::PreviousStep},
      {3, true, GreenMove::Nothing, RedMove::PreviousStep},
      {3, false, GreenMove::NextStep, RedMove::PreviousStep},
      {4, false, GreenMove::HandOver, RedMove::Leave},
      {4, true, GreenMove::Nothing, RedMove::Leave},
      {0, false, GreenMove::NextStep, RedMove::Leave},
  };
  for (const Case& c : kCases) {
    // Names the row in a failure message, since all the rows share the same two checks.
    SCOPED_TRACE(testing::Message() << "paso " << c.paso << " bloquear " << c.bloquear);
    EXPECT_EQ(greenMove(c.paso, c.bloquear), c.green);
    EXPECT_EQ(redMove(c.paso), c.red);
  }
}

// The first argument of handOverRoad wins over the chosen source: with it set, even "online" ends
// as BackupOnly. After that "online" alone takes the online road. A zip path and "NO_USB" both end
// in a reboot.
TEST(StepDispatch, HandOverAndLeaving) {
  EXPECT_EQ(handOverRoad(true, "online"), HandOver::BackupOnly);
  EXPECT_EQ(handOverRoad(false, "online"), HandOver::Online);
  EXPECT_EQ(handOverRoad(false, "/media/usb/tolvane-7.3.001-tolbox4k_usb.zip"), HandOver::Reboot);
  EXPECT_EQ(handOverRoad(false, "NO_USB"), HandOver::Reboot);

  // The first argument is looked at before the third: with both set at step 4 the answer is
  // AskCancelBackup. Only when it is clear does the third choose between the notice and the
  // question. Steps 1 and 0 close at once, whichever way the third argument stands.
  EXPECT_EQ(leavingCase(true, 4, true), Leaving::AskCancelBackup);
  EXPECT_EQ(leavingCase(false, 4, true), Leaving::BackupCompleteNotice);
  EXPECT_EQ(leavingCase(false, 4, false), Leaving::AskFlashLater);
  EXPECT_EQ(leavingCase(false, 1, true), Leaving::CloseNow);
  EXPECT_EQ(leavingCase(false, 0, false), Leaving::CloseNow);
}

TEST(StepDispatch, PlaceholdersAreNoDevice) {
  EXPECT_FALSE(isDevice("Try device"));
  // This one begins and ends with a slash like a real mount point, so a check of the path's shape
  // alone would accept it.
  EXPECT_FALSE(isDevice("/NA/NA/"));
  EXPECT_FALSE(isDevice(""));
  EXPECT_TRUE(isDevice("/media/hdd/"));
}

TEST(StepDispatch, UsbZipInAnyLetterCase) {
  EXPECT_TRUE(isUsbZip("/media/usb/tolvane-7.3.001-tolbox4k_usb.zip"));
  EXPECT_TRUE(isUsbZip("/media/usb/TOLVANE-7.3.001-TOLBOX4K_USB.ZIP"));
  // The suffix has to close the name: here "_usb.zip" is followed by ".part", so a file with that
  // ending is not taken for an image zip.
  EXPECT_FALSE(isUsbZip("/media/usb/tolvane_usb.zip.part"));
  // The image folder and "online" are keys of the same source list as the zips, so they must be
  // told apart from a zip before anything is unpacked.
  EXPECT_FALSE(isUsbZip("tolbox/tb4k"));
  EXPECT_FALSE(isUsbZip("online"));
}

TEST(Texts, RebootMessage) {
  // The heading brings its own line break, which stays even when nothing follows. The later parts
  // are joined by single line breaks with none at the end, and an empty part leaves no blank line.
  EXPECT_EQ(rebootMessage("", "", ""), "The system will be rebooted to flash image\n");
  EXPECT_EQ(rebootMessage("", "Press the front button", ""),
            "The system will be rebooted to flash image\nPress the front button");
  EXPECT_EQ(rebootMessage("It will be installed: tolbox/tb4k/->7.3.001", "Wait", ""),
            "The system will be rebooted to flash image\n"
            "It will be installed: tolbox/tb4k/->7.3.001\nWait");
  // Instructions that say the installation starts by itself give way to why it will not; steps
  // to take by hand stay, and the note follows them.
  EXPECT_EQ(rebootMessage("It will be installed: tolbox/tb4k/->7.3.001",
                          "Installation start automatically", "It will not install by itself"),
            "The system will be rebooted to flash image\n"
            "It will be installed: tolbox/tb4k/->7.3.001\nIt will not install by itself");
  EXPECT_EQ(rebootMessage("", "Switch the receiver off, hold [CH+] and switch it on",
                          "It will not install by itself"),
            "The system will be rebooted to flash image\n"
            "Switch the receiver off, hold [CH+] and switch it on\nIt will not install by itself");
  EXPECT_EQ(rebootMessage("", "", "It will not install by itself"),
            "The system will be rebooted to flash image\nIt will not install by itself");
}

// The rows of the model-information table, first match wins.
TEST(Texts, UsbInfoRows) {
  const std::string folder = "/media/usb/tolbox/tb4k";
  struct Case {
    const char* rutausb;
    const char* infobox;
    bool versionFile;
    const char* version;
    UsbInfo expected;
  };
  // With rutausb empty, infobox decides: empty gives the manufacturer hint, filled gives no text,
  // and the version file is ignored (row 2 has one with "7.3.001"). With rutausb set, the file
  // decides: a version is appended to the folder, an empty version keeps the earlier text but
  // still shows the mark, and no file asks for the firmware.
  const Case kCases[] = {
      {"", "", false, "", {"Follow the manufacturer's instructions for your receiver", false}},
      {"", "Hold the power key", true, "7.3.001", {"", false}},
      {"tolbox/tb4k", "x", true, "7.3.001", {folder + "/7.3.001", true}},
      {"tolbox/tb4k", "x", true, "", {"before", true}},
      {"tolbox/tb4k", "x", false, "", {"Enter the new firm in usb stick tolbox/tb4k", false}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.rutausb + std::string(" / ") + c.infobox);
    // The last argument is the text shown so far. It comes back only in the row whose version file
    // exists but yields no version.
    UsbInfo info = usbInfo(c.rutausb, c.infobox, c.versionFile, c.version, folder, "before");
    EXPECT_EQ(info.infousb, c.expected.infousb);
    EXPECT_EQ(info.showCkfile, c.expected.showCkfile);
  }
}

// The step-1 source list: which entries, in which order, and which is preselected.
TEST(SourceList, EntriesAndDefault) {
  using Choices = std::vector<ConfigSelection::Choice>;
  // The order matters: the entries are expected in the order given, and the first zip becomes the
  // preselected one.
  const std::vector<std::pair<std::string, std::string>> twoZips{
      {"/media/usb/tolvane-7.3.001-tolbox4k_usb.zip", "80.00 Mb"},
      {"/media/usb/tolvane-7.2.001-tolbox4k_usb.zip", "79.00 Mb"}};
  struct Case {
    const char* name;
    std::string rutausb, mediausb, infousb;
    std::vector<std::pair<std::string, std::string>> zips;
    bool online;
    Choices choices;
    std::string defaultKey;
    // The folder as imageSources hands it back: "NO_USB" when there is no stick or no folder,
    // otherwise the folder with doubled slashes reduced, so "tolbox//tb4k" becomes "tolbox/tb4k".
    std::string rutausbAfter;
  };
  // The list runs folder or "NO_USB", then zips, then online, but the default follows another
  // order: the first zip, else online, else the first entry. So in the fourth row "online" is
  // preselected although the folder stands above it. Without a stick the key is "NO_USB" even when
  // the folder is known, and its label is infousb, or "Manual install" when that is empty.
  const Case kCases[] = {
      {"no stick, no online module",
       "tolbox/tb4k",
       "",
       "",
       {},
       false,
       Choices{{"NO_USB", "Manual install"}},
       "NO_USB",
       "NO_USB"},
      {"no stick, infousb names the folder",
       "tolbox/tb4k",
       "",
       "Enter the new firm in usb stick tolbox//tb4k",
       {},
       false,
       Choices{{"NO_USB", "Enter the new firm in usb stick tolbox/tb4k"}},
       "NO_USB",
       "NO_USB"},
      {"stick with two zips and the folder, online too", "tolbox//tb4k", "/media/usb/",
       "/media/usb//tolbox/tb4k/7.3.001", twoZips, true,
       Choices{{"tolbox/tb4k", "/media/usb/tolbox/tb4k/7.3.001"},
               {twoZips[0].first, "ZIP: tolvane-7.3.001-tolbox4k_usb.zip (80.00 Mb)"},
               {twoZips[1].first, "ZIP: tolvane-7.2.001-tolbox4k_usb.zip (79.00 Mb)"},
               {"online", "Flash Online"}},
       twoZips[0].first, "tolbox/tb4k"},
      {"folder known, no zip, online available",
       "tolbox/tb4k",
       "/media/usb/",
       "x",
       {},
       true,
       Choices{{"tolbox/tb4k", "x"}, {"online", "Flash Online"}},
       "online",
       "tolbox/tb4k"},
      {"no folder, no zip, online available",
       "",
       "/media/usb/",
       "",
       {},
       true,
       Choices{{"NO_USB", "Manual install"}, {"online", "Flash Online"}},
       "online",
       "NO_USB"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ImageSources sources = imageSources(c.rutausb, c.mediausb, c.infousb, c.zips, c.online);
    EXPECT_EQ(sources.choices, c.choices);
    EXPECT_EQ(sources.defaultKey, c.defaultKey);
    EXPECT_EQ(sources.rutausb, c.rutausbAfter);
  }
}

TEST(ImageStep, RoomOnTheStick) {
  // A zip of exactly 1000 MB needs 1400 MB.
  const int64_t mb = 1048576;
  // Free space comes in KiB and the zip's size in bytes: 1399 * 1024 KiB is 1399 MB, one short of
  // the 1400 needed.
  UsbRoom room = usbRoom(1399 * 1024, 1000 * mb);
  EXPECT_EQ(room.freeMb, 1399);
  EXPECT_EQ(room.needMb, 1400);
  EXPECT_FALSE(room.enough());
  // Room equal to the need is enough; the comparison includes the limit.
  EXPECT_TRUE(usbRoom(1400 * 1024, 1000 * mb).enough());
  // Under 1 MB needs nothing; KiB are cut down to whole MB.
  EXPECT_EQ(usbRoom(0, mb - 1).needMb, 0);
  EXPECT_TRUE(usbRoom(0, mb - 1).enough());
  // 2047 KiB is one short of 2 MB and counts as 1, so the free space is never overstated.
  EXPECT_EQ(usbRoom(2047, 0).freeMb, 1);
}

// Step 3 writes this line to the log behind "* ". The entries keep the order given, with the
// separator only between them.
TEST(BackupStart, OptionSummary) {
  EXPECT_EQ(optionSummary({{"Channels", true},
                           {"Picon files a other images", true},
                           {"Scripts and camd files", true},
                           {"Common settings", true}}),
            "-> Channels: Yes | Picon files a other images: Yes | Scripts and camd files: Yes | "
            "Common settings: Yes");
  // An option that is off is still listed, as "No", so the log shows what was left out of the
  // backup.
  EXPECT_EQ(optionSummary({{"Channels", false}, {"Plugins and Skins", false}}),
            "-> Channels: No | Plugins and Skins: No");
}

TEST(FinalPage, GreenLabelAndInstructions) {
  // The second argument wins over the source, as the first one does in handOverRoad, so the label
  // and the road green takes agree: "online" reads "Finish" when only a backup is made.
  EXPECT_EQ(greenLabel("online", false), "Flash online");
  EXPECT_EQ(greenLabel("online", true), "Finish");
  EXPECT_EQ(greenLabel("NO_USB", true), "Finish");
  EXPECT_EQ(greenLabel("NO_USB", false), "Reboot");

  EXPECT_EQ(finalInstructions("Hold OK", true, false, ""),
            "If the installation does not start automatically: Hold OK");
  EXPECT_EQ(finalInstructions("Hold OK", false, false, ""), "Hold OK");
  // Instructions that already say the installation starts by itself get no "If the installation
  // does not start automatically" in front, which would contradict them. More text after that
  // phrase does not change this.
  EXPECT_EQ(finalInstructions("Installation start automatically. Wait.", true, false, ""),
            "Installation start automatically. Wait.");
  // The third argument drops the instructions, and the lead-in goes with them.
  EXPECT_EQ(finalInstructions("Hold OK", true, true, ""), "");
  // With the note that the image will not install by itself, as the reboot box has it.
  EXPECT_EQ(finalInstructions("Hold OK", false, false, "Not by itself"), "Hold OK\nNot by itself");
  EXPECT_EQ(finalInstructions("Installation start automatically", false, false, "Not by itself"),
            "Not by itself");
  EXPECT_EQ(finalInstructions("Hold OK", false, true, "Not by itself"), "\nNot by itself");
}

TEST(FinalPage, SummaryBlock) {
  SummaryFields f;
  f.modelo = "Tolvane TB-4K UHD [4001]";
  f.tipomodelo = "Tolvane TB-4K UHD";
  f.version = "7.1.004";
  f.mediausb = "/media/usb/";
  f.rutausb = "tolbox/tb4k";
  f.verusb = "7.3.001";
  f.mediapath = "/media/hdd/";
  f.net = false;
  f.mont = 2;
  f.archivo = "/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz";
  f.tam = " (1.00 Mb)";
  f.txtzip = "* ZIP File decompresed - ";
  f.ziplog = "/media/usb/z_usb.zip->/media/usb/";
  f.textotxt = "";
  f.infobox = "Hold OK";
  // The whole block is compared because the order and the line breaks are part of it. Each entry
  // starts with a line break and the last has none after it, so what the wizard logs next must
  // bring its own. The size follows the archive's path directly, so the blank between them comes
  // from tam.
  EXPECT_EQ(summaryBlock(f),
            "\n-> BOX[Tolvane TB-4K UHD [4001] - Tolvane TB-4K UHD]"
            "\n-> CURRENT VERSION[7.1.004]"
            "\n-> USB[/media/usb/]"
            "\n-> PATH[tolbox/tb4k]"
            "\n-> SOURCE USB[7.3.001]"
            "\n-> MEDIA[/media/hdd/]"
            "\n-> NET[False]"
            "\n-> MONT[2]"
            "\n-> BACKUP[/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz (1.00 Mb)]"
            "\n**************************"
            "\n-> ZIP[* ZIP File decompresed - /media/usb/z_usb.zip->/media/usb/]"
            "\n-> INFO[Hold OK]");
  // The zip fields stay filled on purpose: the flag alone must replace the ZIP entry with
  // FLASH-ONLINE.
  f.online = true;
  f.net = true;
  const std::string online = summaryBlock(f);
  // The search text takes in the start of the next entry, which proves that SOURCE stands directly
  // before MEDIA.
  EXPECT_NE(online.find("\n-> SOURCE[Flash online]\n-> MEDIA["), std::string::npos);
  EXPECT_NE(online.find("\n-> NET[True]"), std::string::npos);
  EXPECT_NE(online.find("*\n-> FLASH-ONLINE\n-> INFO["), std::string::npos);
  EXPECT_EQ(online.find("ZIP["), std::string::npos);
}

// The help text: the placeholders first, then every "/media/hdd" of the result, those the
// receiver's instructions brought in included; each replacement one pass, so it always ends.
TEST(Help, PlaceholdersThenTheHardDiskFolder) {
  struct Case {
    const char* texto;
    const char* infobox;
    const char* expected;
  };
  // Empty instructions put the manufacturer hint in brackets; others follow a colon. In the fifth
  // row the first pass gives "/media/hdd: /media/hdd/x", and the second then extends both folders.
  // The new folder text itself contains "/media/hdd", so searching again from the start would
  // never end.
  const Case kCases[] = {
      {"See[#prt#].", "", "See(Follow the manufacturer's instructions for your receiver)."},
      {"A[#prt#] B[#prt#]", "hold OK", "A: hold OK B: hold OK"},
      {"Copy to /media/hdd/backup", "", "Copy to /media/hdd | /media/mmcblk0p1/backup"},
      {"Go[#prt#]", "put it in /media/hdd", "Go: put it in /media/hdd | /media/mmcblk0p1"},
      {"/media/hdd[#prt#]", "/media/hdd/x",
       "/media/hdd | /media/mmcblk0p1: /media/hdd | /media/mmcblk0p1/x"},
      // A replacement's own text is not replaced again.
      {"x[#prt#]", "[#prt#]", "x: [#prt#]"},
      {"/media/hdd", "", "/media/hdd | /media/mmcblk0p1"},
      {"", "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(textoAyuda(c.texto, c.infobox), c.expected);
  }
}

TEST(Help, FileByLanguage) {
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / "graviks-help-files";
  // Files left by a run that stopped halfway would change which name is chosen.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string base = folder.string() + "/";
  auto make = [&](const char* name) { std::ofstream(base + name) << "text\n"; };

  // A name comes back even when no file has it, so the result does not prove that the file exists.
  EXPECT_EQ(archivoAyuda(base, "de"), base + "info_es.info");  // none at all: the Spanish name
  make("info_es.info");
  EXPECT_EQ(archivoAyuda(base, "de"), base + "info_es.info");
  EXPECT_EQ(archivoAyuda(base, "es"), base + "info_es.info");
  // The files are added from the last choice to the first, so each new one takes over for "de":
  // Spanish, then English, then German.
  make("info_en.info");
  EXPECT_EQ(archivoAyuda(base, "de"), base + "info_en.info");
  make("info_de.info");
  EXPECT_EQ(archivoAyuda(base, "de"), base + "info_de.info");
  std::filesystem::remove_all(folder);
}

TEST(DeviceChooser, RowsKeepTheirFolder) {
  // The network entry has "None" for a device and must get no row. The last name contains " - "
  // itself, so cutting the row's text at the first " - " would give "backups - /media/hdd/"; the
  // row therefore carries its mount point separately.
  const std::vector<Partition> partitions{
      {"USB stick", "/media/usb/", "/dev/sdb1"},
      {"Network", "/media/net/", "None"},
      {"My disk - backups", "/media/hdd/", "/dev/sda1"},
  };
  const std::vector<DeviceRow> rows = deviceRows(partitions);
  // Stops the test here on a wrong count, because the lines below index both rows.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, "USB stick - /media/usb/");
  EXPECT_EQ(rows[0].mountpoint, "/media/usb/");
  EXPECT_EQ(rows[1].text, "My disk - backups - /media/hdd/");
  EXPECT_EQ(rows[1].mountpoint, "/media/hdd/");
}

}  // namespace
}  // namespace plugin
