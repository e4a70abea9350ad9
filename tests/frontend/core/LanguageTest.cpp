/*
 * Checks which catalogue the front end's translations come from and which language code the rest
 * of the program is told. The fixture points the catalogue scope at the staged folder and sets
 * translation up; each of its tests then sets LANGUAGE itself, after set-up, so the variable has
 * to take effect on the next lookup.
 */
#include "frontend/Language.h"

#include <gtest/gtest.h>
#include <cstdlib>

#include "frontend/config.h"

namespace {

// The front end's own catalogue, as the build stages it for the receiver.
class FrontendCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("E2_SCOPE_LANGUAGE", E2_STAGE "/usr/share/enigma2/po", 1);
    setupTranslation();
  }
  // LANGUAGE would otherwise carry over into later tests of the same process and change their
  // texts.
  void TearDown() override { ::unsetenv("LANGUAGE"); }
};

TEST_F(FrontendCatalogue, LanguageVariableChoosesTheCatalogue) {
  ::setenv("LANGUAGE", "es", 1);
  EXPECT_EQ(frontendTranslate("Cancel"), "Cancelar");
  EXPECT_EQ(frontendTranslate("Wednesday"), "Miércoles");
  EXPECT_EQ(frontendTranslate("not in any catalogue"), "not in any catalogue");
  EXPECT_EQ(frontendTranslate(""), "");  // not the catalogue's header
  ConfigYesNo answer(true);
  EXPECT_EQ(answer.getText(), "sí");
  answer.setValue(false);
  EXPECT_EQ(answer.getText(), "no");
}

TEST_F(FrontendCatalogue, LanguageWithoutCatalogueStaysEnglish) {
  ::setenv("LANGUAGE", "de", 1);
  EXPECT_EQ(frontendTranslate("Cancel"), "Cancel");
  EXPECT_EQ(ConfigYesNo(true).getText(), "yes");
}

TEST(Language, FollowsTheOsdLanguageSetting) {
  auto* setting = config.osd.find<ConfigText>("language");
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(language.getLanguage(), "en_GB");
  setting->setValue("es_ES");
  EXPECT_EQ(language.getLanguage(), "es_ES");
  // The setting belongs to the whole process, so the starting value is put back for later tests.
  setting->setValue("en_GB");
}

}  // namespace
