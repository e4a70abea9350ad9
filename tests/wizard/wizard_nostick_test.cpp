// No USB stick and no hard disk: the backup is made, but the image folder cannot be prepared and
// no force marker is written anywhere.

#include "tests/wizard/WizardFixture.h"

namespace plugin {
namespace {

using NoStick = WizardFixture;

TEST_F(NoStick, TheRebootRoadStopsAfterTheBackup) {
  load();
  graviks& w = open();
  ASSERT_EQ(w.mediausb, "");
  ASSERT_EQ(mediapath, "/media/sdb1/");
  ASSERT_TRUE(selusbs->setValue("NO_USB"));
  ASSERT_NO_FATAL_FAILURE(runToStep4());
  EXPECT_EQ(w.paso, 0);
  EXPECT_TRUE(exists("/media/sdb1/backup/tolvanebackup_tolbox4k.tar.gz"));
  ASSERT_NE(top<MessageBox>(), nullptr);
  EXPECT_EQ(top<MessageBox>()->text(), "No USB stick found: the image folder cannot be prepared");
  EXPECT_NE(read("/media/sdb1/backup/tolvanegraviks.log")
                .find("->ERROR [No USB stick found: the image folder cannot be prepared]"),
            std::string::npos);
  EXPECT_FALSE(exists("/tolbox"));
}

}  // namespace
}  // namespace plugin
