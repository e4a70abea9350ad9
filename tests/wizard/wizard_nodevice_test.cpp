// A receiver with no mounted partition that has a block device: the wizard warns and leaves.

#include "tests/wizard/WizardFixture.h"

namespace plugin {
namespace {

using NoDevice = WizardFixture;

TEST_F(NoDevice, Step1WarnsHidesGreenAndGreenLeaves) {
  load();
  open();
  EXPECT_EQ(mediapath, "/NA/NA/");
  EXPECT_FALSE(verde);
  EXPECT_NE(text("texto").find("WARNING. An internal or external device, mounted at /media/, is "
                               "necessary to use this tool"),
            std::string::npos);
  EXPECT_FALSE(visible("key_green"));
  EXPECT_FALSE(visible("img_green"));
  EXPECT_FALSE(exists("/NA"));
  // No stick either: the manual install and the online tool are offered.
  ASSERT_EQ(selusbs->choices().size(), 2u);
  EXPECT_EQ(selusbs->choices()[0].first, "NO_USB");
  EXPECT_EQ(selusbs->value(), "online");
  // The hidden green key still acts: it leaves, without a question.
  press(Key::Green);
  EXPECT_FALSE(wizardOpen());
}

TEST_F(NoDevice, OkOnAnEmptyChooserDoesNothing) {
  load();
  auto opened = session_.open<getDevices>();
  ASSERT_TRUE(opened.ok());
  settle();
  EXPECT_TRUE(opened.value()->devicelist.empty());
  press(Key::Ok);
  EXPECT_EQ(top<getDevices>(), opened.value());
  press(Key::Exit);
  EXPECT_EQ(top<getDevices>(), nullptr);
}

}  // namespace
}  // namespace plugin
