// The profile: what a line means, and a clear error naming the line for what it cannot mean.

#include <gtest/gtest.h>

#include "box/Profile.h"

namespace {

using box::parseProfile;

const char* kHeader = "boxtype tolbox4k\nimage 7.1 004\n";

TEST(Profile, ReadsEveryKindOfLine) {
  auto p = parseProfile(std::string(kHeader) +
                            "model Tolvane TB-4K UHD [4001]\n"
                            "hd no\n"
                            "partition hdd block\n"
                            "partition usb block 64M\n"
                            "partition net none\n"
                            "file /etc/a <<EOF\none\n  two\nEOF\n"
                            "exec /usr/bin/cam from cam.sh\n"
                            "settings config.misc.a=b c\n"
                            "package enigma2-plugin-extensions-foo 2.0-r1 installed /usr/x\n"
                            "fault install enigma2-plugin-extensions-foo hang\n"
                            "network never\n"
                            "leave-out Plugins/SystemPlugins/SoftwareManager/Flash_online.so\n"
                            "stick-zip usb ../new.profile\n",
                        "t.profile", "/profiles");
  ASSERT_TRUE(p) << p.error().message;
  EXPECT_EQ(p->model, "Tolvane TB-4K UHD [4001]");
  EXPECT_FALSE(p->hd);
  // No usbfolder line is given; the folder comes from the box type.
  EXPECT_EQ(p->usbfolder.value_or(""), "tolbox/tb4k");
  // The sizes are asserted before the plain indexing below, which would read past the end of a
  // shorter vector; at() throws instead.
  ASSERT_EQ(p->partitions.size(), 3u);
  // The suffix M counts in 1024 * 1024 bytes, so 64M is 67108864.
  EXPECT_EQ(p->partitions[1].size, 64u * 1024 * 1024);
  EXPECT_EQ(p->partitions[2].kind, box::PartitionSpec::Kind::None);
  // "file" and "exec" lines land in the same list, in profile order, and differ by the executable
  // flag. The text between the EOF marks keeps its indentation and its last newline.
  ASSERT_EQ(p->files.size(), 2u);
  EXPECT_EQ(p->files[0].text, "one\n  two\n");
  EXPECT_EQ(p->files[1].source, "/profiles/cam.sh");
  EXPECT_TRUE(p->files[1].executable);
  EXPECT_EQ(p->settings.at(0), "config.misc.a=b c");
  EXPECT_EQ(p->packages.at(0).files, std::vector<std::string>{"/usr/x"});
  EXPECT_EQ(p->faults.at(0).action, box::FaultSpec::Action::Hang);
  EXPECT_EQ(p->network.kind, box::NetworkSpec::Kind::Never);
  // A relative leave-out path is taken from /usr/lib/enigma2/python.
  EXPECT_EQ(p->leaveOut.at(0),
            "/usr/lib/enigma2/python/Plugins/SystemPlugins/SoftwareManager/Flash_online.so");
  // The path is joined to the directory as it stands; the ".." is not folded away.
  EXPECT_EQ(p->stickZips.at(0).profile, "/profiles/../new.profile");
  // The name joins version and build with a dot: 7.1 and 004 give 7.1.004.
  EXPECT_EQ(p->zipName(), "tolvane-7.1.004-tolbox4k_usb.zip");
}

// wetekplay has no folder of its own but takes one that is given, and "none" removes the one
// tolbox4k would have. Both ways of having no folder read as "" through value_or.
TEST(Profile, UsbFolderFollowsTheModelUnlessGiven) {
  struct {
    const char* text;
    const char* folder;  // "" for none
  } cases[] = {
      {"boxtype tolboxhd\nimage 7.1 004\n", "tolbox/tbhd"},
      {"boxtype wetekplay\nimage 7.1 004\n", ""},
      {"boxtype wetekplay\nimage 7.1 004\nusbfolder other/x\n", "other/x"},
      {"boxtype tolbox4k\nimage 7.1 004\nusbfolder none\n", ""},
  };
  for (const auto& c : cases) {
    auto p = parseProfile(c.text, "t.profile", "/");
    ASSERT_TRUE(p) << p.error().message;
    EXPECT_EQ(p->usbfolder.value_or(""), c.folder) << c.text;
  }
}

// A partition given twice is reported at its second line, 4, but a text without its end mark at
// the line that opens it, 3. The last two cases carry no line number: they concern a partition
// that the profile as a whole lacks. Receiver paths may not climb with "..", though a stick-zip's
// profile name may.
TEST(Profile, RefusesWhatItCannotBuildNamingTheLine) {
  struct {
    const char* lines;
    const char* error;
  } cases[] = {
      {"boxtipe x\n", "t.profile:3: unknown key 'boxtipe'"},
      {"partition usb tape\n", "t.profile:3: partition kind must be 'block' or 'none', not 'tape'"},
      {"partition usb block 64Q\n", "t.profile:3: bad size '64Q'"},
      {"partition usb none 64M\n", "t.profile:3: a partition without a block device has no size"},
      {"partition usb block 64M rw\n", "t.profile:3: bad 'partition' line"},
      {"partition usb block\npartition usb none\n", "t.profile:4: partition 'usb' given twice"},
      {"partition ../etc block\n", "t.profile:3: bad partition name '../etc'"},
      {"file etc/x\n", "t.profile:3: not an absolute receiver path: 'etc/x'"},
      {"file /etc/../../x\n", "t.profile:3: not an absolute receiver path: '/etc/../../x'"},
      {"file /etc/x <<END\nno end\n", "t.profile:3: no line 'END' ends the text of /etc/x"},
      {"package foo;rm 1.0 installed\n", "t.profile:3: bad package name or version 'foo;rm 1.0'"},
      {"fault install x explode\n", "t.profile:3: a fault is 'fail' or 'hang', not 'explode'"},
      {"hd maybe\n", "t.profile:3: bad 'hd' line"},
      {"model \"open\n", "t.profile:3: unterminated quote"},
      {"file /media/stick/x\n", "t.profile: /media/stick/x lies on no partition of the profile"},
      {"stick-zip usb new.profile\n", "t.profile: stick-zip names no partition 'usb'"},
  };
  for (const auto& c : cases) {
    auto p = parseProfile(std::string(kHeader) + c.lines, "t.profile", "/");
    // Ends the test at the first text that is wrongly accepted, because error() may not be read
    // from a result that holds a profile.
    ASSERT_FALSE(p) << c.lines;
    EXPECT_EQ(p.error().message, c.error);
  }
  // Parsed without kHeader, as the missing image line is the point; an absent line has no number
  // to name.
  auto noImage = parseProfile("boxtype tolbox4k\n", "t.profile", "/");
  ASSERT_FALSE(noImage);
  EXPECT_EQ(noImage.error().message, "t.profile: no 'image' line");
}

}  // namespace
