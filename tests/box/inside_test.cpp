// Runs inside a receiver box through e2_box_test, as the plugin's unit tests do: the receiver's
// fixed paths are real and writable, and each test case gets a box of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(InsideABox, TheReceiversPathsAreThere) {
  EXPECT_EQ(readFile("/etc/image-version"), "box_type=tolbox4k\nversion=7.1\nbuild=004\n");
  EXPECT_EQ(readFile("/usr/bin/Tolvane.info"), "Tolvane TB-4K UHD [4001]\n");
  EXPECT_TRUE(std::filesystem::is_directory("/media/hdd"));
  EXPECT_EQ(std::filesystem::current_path(), "/");
}

// Two cases that would see each other's file if they shared a box.
TEST(InsideABox, EachCaseGetsAFreshBoxFirst) {
  EXPECT_FALSE(std::filesystem::exists("/etc/enigma2/touched"));
  std::ofstream("/etc/enigma2/touched") << "x";
  EXPECT_TRUE(std::filesystem::exists("/etc/enigma2/touched"));
}
TEST(InsideABox, EachCaseGetsAFreshBoxSecond) {
  EXPECT_FALSE(std::filesystem::exists("/etc/enigma2/touched"));
  std::ofstream("/etc/enigma2/touched") << "x";
  EXPECT_TRUE(std::filesystem::exists("/etc/enigma2/touched"));
}

}  // namespace
