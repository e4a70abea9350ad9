// A receiver with a USB stick and no hard disk: the stick is both the image's and the backup's
// device.

#include "helpers/storage.h"
#include "helpers/texts.h"
#include "tests/wizard/WizardFixture.h"

namespace plugin {
namespace {

using StickOnly = WizardFixture;

// Without a hard disk the scan counts a network mount: the step-1 page says so after the stick's
// line only, not after the backup device's.
TEST_F(StickOnly, TheNetworkNoteFollowsTheStickLineOnly) {
  load();
  graviks& w = open();
  ASSERT_TRUE(net);
  ASSERT_EQ(w.mediausb, "/media/usb/");
  ASSERT_EQ(mediapath, "/media/usb/");
  const std::string free = Humanizer(Freespace("/media/usb/") * 1024) + " free";
  EXPECT_EQ(text("texto"),
            "This tool makes it easy to install a new firmware keeping your settings and data.\n"
            "\nUSB Storage: /media/usb/ -> " +
                free +
                " (Existing network mount. Can't be used)"
                "\nBackup Disk: /media/usb/ -> " +
                free);
  EXPECT_TRUE(verde);
  EXPECT_FALSE(visible("key_yellow"));
}

}  // namespace
}  // namespace plugin
