// The partition scan's decision on the disk manager's list.

#include "helpers/storage.h"

#include <gtest/gtest.h>

namespace plugin {
namespace {

TEST(EscaneaParticiones, CountsOnlyMountsWithABlockDevice) {
  const Partition hddBlock{"Harddisk", "/media/hdd/", "/dev/sda1"};
  const Partition hddNone{"Network", "/media/hdd/", "None"};
  const Partition usb{"USB stick", "/media/usb/", "/dev/sdb1"};
  const Partition net{"Network", "/media/net/", "None"};
  struct Case {
    const char* what;
    std::vector<Partition> partitions;
    bool hddExists;
    bool net;
    int mont;
    const char* mediapath;
    bool select;
  } cases[] = {
      {"nothing mounted", {}, false, true, 0, "net", false},
      {"hdd folder but nothing mounted", {}, true, true, 0, "net", false},
      {"a network mount at hdd", {hddNone}, true, false, 0, "nothing", false},
      {"hdd listed but its folder is gone", {hddNone}, false, true, 0, "net", false},
      {"one stick", {usb}, false, true, 1, "/media/usb/", false},
      {"one stick beside a network mount", {net, usb}, true, true, 1, "/media/usb/", false},
      {"stick and disk", {net, usb, hddBlock}, true, false, 2, "/media/usb/", true},
      {"disk and stick", {hddBlock, usb}, true, false, 2, "/media/hdd/", true},
  };
  for (const Case& c : cases) {
    Escaneo found = escaneaParticiones(c.partitions, c.hddExists);
    EXPECT_EQ(found.net, c.net) << c.what;
    EXPECT_EQ(found.mont, c.mont) << c.what;
    EXPECT_EQ(found.mediapath, c.mediapath) << c.what;
    EXPECT_EQ(found.select, c.select) << c.what;
  }
}

TEST(EligeUSB, TakesTheFirstFolderWithUsbInItsNameElseTheDisk) {
  using Names = std::vector<std::string>;
  struct Case {
    Names folders;
    bool hddExists;
    const char* stick;
  } cases[] = {
      {{"hdd", "USB", "myusb2"}, true, "/media/myusb2/"},
      {{"usb2", "usb"}, true, "/media/usb2/"},
      {{"hdd"}, true, "/media/hdd/"},
      {{"USB"}, false, ""},
      {{}, false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(eligeUSB(c.folders, c.hddExists), c.stick);
}

}  // namespace
}  // namespace plugin
