// A receiver with the hard disk alone: no device chooser.

#include "tests/wizard/WizardFixture.h"

namespace plugin {
namespace {

using OneDevice = WizardFixture;

TEST_F(OneDevice, YellowDoesNothing) {
  load();
  graviks& w = open();
  EXPECT_EQ(mediapath, "/media/hdd/");
  EXPECT_FALSE(selectdevice);
  EXPECT_FALSE(visible("key_yellow"));
  press(Key::Yellow);
  EXPECT_EQ(top<graviks>(), &w);
  // No stick: the hard disk stands in for it.
  EXPECT_EQ(w.mediausb, "/media/hdd/");
}

}  // namespace
}  // namespace plugin
