// Size and date texts and the marker cut, as the wizards show and log them.

#include "helpers/texts.h"

#include <gtest/gtest.h>

namespace plugin {
namespace {

struct SizeCase {
  int64_t size;
  const char* plain;
  const char* withBytes;
};

TEST(Humanizer, ScalesBy1024WithTwoDecimalsAndNeverRoundsIntoTheNextUnit) {
  const SizeCase cases[] = {
      {0, "0 bytes", "0 bytes"},
      {1, "1 bytes", "1 bytes"},
      {1023, "1023 bytes", "1023 bytes"},
      {1024, "1.00 Kb", "1.00 Kb (1024 bytes)"},
      {1536, "1.50 Kb", "1.50 Kb (1536 bytes)"},
      {1048575, "1024.00 Kb", "1024.00 Kb (1048575 bytes)"},
      {1048576, "1.00 Mb", "1.00 Mb (1048576 bytes)"},
      {300000LL * 1024, "292.97 Mb", "292.97 Mb (307200000 bytes)"},
      {1073741823, "1024.00 Mb", "1024.00 Mb (1073741823 bytes)"},
      // Above 32 bits: a disk's free space in bytes.
      {5000000000LL, "4.66 Gb", "4.66 Gb (5000000000 bytes)"},
      {1099511627776LL, "1024.00 Gb", "1024.00 Gb (1099511627776 bytes)"},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(Humanizer(c.size), c.plain) << c.size;
    EXPECT_EQ(Humanizer(c.size, true), c.withBytes) << c.size;
  }
}

std::tm exampleMoment() {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 0;
  when.tm_mday = 5;
  when.tm_hour = 14;
  when.tm_min = 7;
  when.tm_wday = 1;  // Monday
  return when;
}

TEST(Formateafecha, LongAndShortFormsWithTheirSeparators) {
  struct Case {
    bool corta;
    const char* sepa;
    const char* text;
  } cases[] = {
      {false, "-", "Monday, 05-January-2026 14:07"},
      {true, "-", "Mon. 05-Jan.-2026 14:07"},
      {false, "/", "Monday, 05/January/2026 14:07"},
      {true, ".", "Mon. 05.Jan..2026 14:07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formateafecha(exampleMoment(), c.corta, c.sepa), c.text) << c.corta << c.sepa;
  }
}

TEST(Formateafecha, WithoutAMomentFormatsTheCurrentMinute) {
  time_t before = std::time(nullptr);
  std::string text = formateafecha();
  time_t after = std::time(nullptr);
  std::tm a{}, b{};
  localtime_r(&before, &a);
  localtime_r(&after, &b);
  // The minute may turn between the two readings.
  EXPECT_TRUE(text == formateafecha(a) || text == formateafecha(b)) << text;
}

TEST(DevStrTm, CutsBetweenTheFirstStartMarkerAndTheEndOrTheNextStart) {
  struct Case {
    const char* cadena;
    const char* inicio;
    const char* fin;
    const char* result;
  } cases[] = {
      {"model[12345]x", "[", "]", "12345"},
      {"abc", "[", "]", ""},
      {"a[b", "[", "]", "b"},
      {"a[b[c]", "[", "]", "b"},
      {"a[b]", "[", "", "b]"},
      {"abc", "", "]", ""},
      {"x USB[/media/usb/tolbox/tb4k] PATH[/media/hdd/backup/]", "USB[", "]",
       "/media/usb/tolbox/tb4k"},
      {"x USB[/media/usb/tolbox/tb4k] PATH[/media/hdd/backup/]", "PATH[", "]",
       "/media/hdd/backup/"},
      {"Tolvane TB-4K UHD [4001]\n", "[", "]", "4001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(devStrTm(c.cadena, c.inicio, c.fin), c.result) << c.cadena << " " << c.inicio;
  }
}

}  // namespace
}  // namespace plugin
