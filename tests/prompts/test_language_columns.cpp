// Language index to database column, and the system locale's column.
#include <climits>

#include "platform/SystemInfo.h"
#include "prompts/LanguageColumns.h"
#include "tests/support/ScopedOverrides.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::test {
namespace {

TEST(LanguageColumnsTest, EveryIndexHasItsColumnAndOthersAreEnglishInternational) {
  const wchar_t* expected[] = {L"EnglishInternational", L"Francais", L"Romanian", L"Deutsch", L"Polish",
                               L"Cesky", L"Nederlands", L"Russian", L"Spanish", L"English", L"USEnglish",
                               L"Hungarian", L"Chinese", L"TraditionalChinese", L"Japanese", L"Greek",
                               L"USFrench", L"Italian", L"SouthAfrica", L"Portuguese", L"Indian",
                               L"SpanishAmericas", L"Korean"};
  for (int i = 0; i < 23; ++i) {
    std::wstring column = L"previous content";
    InfoGetLanguageColName(column, i);
    EXPECT_EQ(column, expected[i]) << i;
  }
  for (int outside : {23, 24, -1, INT_MIN, INT_MAX}) {
    std::wstring column = L"x";
    InfoGetLanguageColName(column, outside);
    EXPECT_EQ(column, L"EnglishInternational") << outside;
  }
}

class SystemLanguageTest : public IsolatedTest {
 protected:
  ScopedLanguage language_{std::nullopt};
};

TEST_F(SystemLanguageTest, PrimaryLanguageSelectsTheColumnWhateverTheSubLanguage) {
  struct Case {
    std::uint16_t id;
    const wchar_t* column;
  };
  const Case cases[] = {
      {0x0407, L"Deutsch"},   {0x0807, L"Deutsch"},    {0x0C07, L"Deutsch"},  {0x040C, L"Francais"},
      {0x0C0C, L"Francais"},  {0x0405, L"Cesky"},      {0x0413, L"Nederlands"}, {0x0813, L"Nederlands"},
      {0x0415, L"Polish"},    {0x0419, L"Russian"},    {0x040A, L"Spanish"},  {0x080A, L"Spanish"},
      {0x040E, L"Hungarian"}, {0x0418, L"Romanian"},   {0x0410, L"Italian"},  {0x0810, L"Italian"},
      {0x0409, L"EnglishInternational"}, {0x0816, L"EnglishInternational"}, {0x0411, L"EnglishInternational"},
      {0x0000, L"EnglishInternational"}, {0xFC07, L"Deutsch"},  // only the low 10 bits count
  };
  for (const Case& c : cases) {
    platform::SetSystemLanguageIdOverride(c.id);
    EXPECT_EQ(GetSystemLanguageColName(), c.column) << std::hex << c.id;
  }
}

// The locale names a POSIX system gives, through the platform's mapping.
TEST_F(SystemLanguageTest, LocaleNamesMapToTheTenLanguages) {
  struct Case {
    const char* locale;
    const wchar_t* column;
  };
  const Case cases[] = {
      {"de_CH.UTF-8", L"Deutsch"},   {"de_DE", L"Deutsch"},        {"fr_CA.UTF-8", L"Francais"},
      {"cs_CZ.UTF-8", L"Cesky"},     {"nl_BE.UTF-8", L"Nederlands"}, {"pl_PL.UTF-8", L"Polish"},
      {"ru_RU.KOI8-R", L"Russian"},  {"es_MX.UTF-8", L"Spanish"},  {"es_ES@euro", L"Spanish"},
      {"hu_HU.UTF-8", L"Hungarian"}, {"ro_RO.UTF-8", L"Romanian"}, {"it_CH.UTF-8", L"Italian"},
      {"pt_PT.UTF-8", L"EnglishInternational"}, {"pt_BR.UTF-8", L"EnglishInternational"},
      {"en_US.UTF-8", L"EnglishInternational"}, {"C", L"EnglishInternational"},
      {"POSIX", L"EnglishInternational"},       {"", L"EnglishInternational"},
  };
  for (const Case& c : cases) {
    platform::SetSystemLanguageIdOverride(platform::LanguageIdFromLocaleName(c.locale));
    EXPECT_EQ(GetSystemLanguageColName(), c.column) << c.locale;
  }
}

}  // namespace
}  // namespace tbx::test
