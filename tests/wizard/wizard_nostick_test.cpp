// No USB stick, no hard disk and no online flashing tool: the user flashes by hand. The wizard
// still goes to the end (the backup, the restore log's summary block, the model's instructions,
// green to reboot), and no force marker is looked for or written anywhere.

#include "tests/wizard/WizardFixture.h"

namespace plugin {
namespace {

using NoStick = WizardFixture;

TEST_F(NoStick, TheWizardGoesToTheEndAndRebootsForAHandFlash) {
  // A folder named like the model's image folder, where a marker written without the stick's
  // mount folder in front would land.
  sh("mkdir -p /tolbox/tb4k && touch /tolbox/tb4k/noforce");
  load();
  graviks& w = open();
  ASSERT_EQ(w.mediausb, "");
  ASSERT_EQ(mediapath, "/media/sdb1/");
  ASSERT_EQ(selusbs->choices().size(), 1u);
  ASSERT_EQ(selusbs->value(), "NO_USB");
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  ASSERT_EQ(w.paso, 4);
  EXPECT_EQ(top<MessageBox>(), nullptr);
  EXPECT_TRUE(exists("/media/sdb1/backup/tolvanebackup_tolbox4k.tar.gz"));

  const std::string log = read("/media/sdb1/backup/tolvanegraviks.log");
  for (const std::string& entry :
       {std::string("\n-> USB[]"), std::string("\n-> PATH[tolbox/tb4k]"),
        std::string("\n-> SOURCE USB[(NA)]"), std::string("\n-> MEDIA[/media/sdb1/]"),
        std::string("\n-> ZIP[NOZIP]"),
        "\n-> INFO[Usb path form image firmware: tolbox/tb4k\n\n" + w.infobox +
            "]\n-> WAIT FOR REBOOT"}) {
    EXPECT_NE(log.find(entry), std::string::npos) << entry << "\nin\n" << log;
  }
  EXPECT_TRUE(log.ends_with("\n-> WAIT FOR REBOOT")) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  EXPECT_FALSE(w.auto_);
  EXPECT_TRUE(exists("/tolbox/tb4k/noforce"));
  EXPECT_FALSE(exists("/tolbox/tb4k/force"));
  EXPECT_FALSE(exists("/tolbox/tb4k/tolvaneforce"));

  // The final page: the model's instructions, without the lead of a folder in force mode.
  ASSERT_FALSE(w.infobox.empty());
  EXPECT_TRUE(text("texto").ends_with("\n\n" + w.infobox)) << text("texto");
  EXPECT_EQ(text("texto").find("If the installation does not start automatically"),
            std::string::npos);
  EXPECT_EQ(text("key_green"), "Reboot");
  press(Key::Green);
  ASSERT_NE(top<MessageBox>(), nullptr);
  EXPECT_EQ(top<MessageBox>()->text(),
            "The system will be rebooted to flash image\n" + w.infousb + "\n" + w.infobox);
  advance(9000);
  EXPECT_EQ(rebootSignals, 1);
}

}  // namespace
}  // namespace plugin
