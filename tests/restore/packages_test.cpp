// Which packages of the previous image are offered again, and the installation's percentage.

#include "restore/packages.h"

#include <gtest/gtest.h>

namespace plugin {
namespace {

std::vector<std::string> offeredNames(const PackageOffer& offer) {
  std::vector<std::string> names;
  for (const auto& package : offer.offered) names.push_back(package.name);
  return names;
}

TEST(PackageName, AcceptsOnlyPackageNameCharacters) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"enigma2-plugin-extensions-epgimport", true},
      {"libstdc++6", true},
      {"python3-six_1.16", true},
      {"0ad", true},
      {"", false},
      {"-rf", false},
      {".hidden", false},
      {"a b", false},
      {"x;reboot", false},
      {"x$(reboot)", false},
      {"x`id`", false},
      {"name\r", false},
      {"na'me", false},
      {"nam\\e", false},
      {"n\xc3\xa1me", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isPackageName(c.name), c.accepted) << c.name;
}

// Given the installed list of a new image, when the old image's package list is compared with it,
// then only the missing packages are offered, with indexes that leave no gap.
TEST(PackageOffer, OffersMissingPackagesWithoutDriversOrInstalledOnes) {
  const std::string installed =
      "busybox - 1.36\n"
      "enigma2-plugin-extensions-epgimport - 1.0\n"
      "enigma2-plugin-systemplugins-softwaremanager-extra - 2.0\n";
  const std::string list =
      "enigma2-plugin-extensions-epgimport\n"           // installed
      "enigma2-plugin-extensions-oscamstatus\n"         // missing: offered
      "enigma2-plugin-drivers-dvb-usb-dib0700\n"        // a USB tuner driver: never offered
      "enigma2-plugin-drivers-dvb-usb-turbo\n"          // not one of the drivers held back
      "softwaremanager-extra\n"                         // the tail of an installed name
      "enigma2-plugin-systemplugins-softwaremanager\n"  // the head of an installed name only
      "enigma2-plugin-skins-enigma2-plugin-x\n";        // the prefix twice
  const PackageOffer offer = packageOffer(list, installed);
  ASSERT_EQ(offeredNames(offer),
            (std::vector<std::string>{"enigma2-plugin-extensions-oscamstatus",
                                      "enigma2-plugin-drivers-dvb-usb-turbo",
                                      "enigma2-plugin-systemplugins-softwaremanager",
                                      "enigma2-plugin-skins-enigma2-plugin-x"}));
  EXPECT_EQ(offer.offered[0].shown, "extensions-oscamstatus");
  EXPECT_EQ(offer.offered[3].shown, "skins-x");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(offer.offered[i].index, i);
  EXPECT_TRUE(offer.refused.empty());
}

TEST(PackageOffer, DropsEmptyLinesAndTheUnfinishedLastLineAndRefusesHostileNames) {
  struct Case {
    const char* list;
    std::vector<std::string> offered;
    std::vector<std::string> refused;
  } cases[] = {
      {"", {}, {}},
      {"a-plugin", {}, {}},  // no final line end: the last piece is no line
      {"a-plugin\nb-plugin", {"a-plugin"}, {}},
      {"\n\na-plugin\n\n", {"a-plugin"}, {}},
      {"x;reboot -f\na-plugin\n$(rm -rf /)\n", {"a-plugin"}, {"x;reboot -f", "$(rm -rf /)"}},
      {"a-plugin\r\n", {}, {"a-plugin\r"}},
  };
  for (const Case& c : cases) {
    const PackageOffer offer = packageOffer(c.list, "");
    EXPECT_EQ(offeredNames(offer), c.offered) << c.list;
    EXPECT_EQ(offer.refused, c.refused) << c.list;
  }
}

TEST(PackageOffer, EveryHeldBackDriverStaysOutEvenWithNothingInstalled) {
  std::string list;
  for (const auto& driver : drivers()) list += driver + "\n";
  EXPECT_EQ(drivers().size(), 24u);
  EXPECT_TRUE(packageOffer(list, "").offered.empty());
}

TEST(InstallPercent, CountsFromOneAndTruncates) {
  struct Case {
    int index, count, percent;
  } cases[] = {
      {0, 1, 100}, {0, 3, 33}, {1, 3, 66}, {2, 3, 100}, {28, 50, 57}, {0, 50, 2}, {49, 50, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(installPercent(c.index, c.count), c.percent) << c.index << "/" << c.count;
}

}  // namespace
}  // namespace plugin
