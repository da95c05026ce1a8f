#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "foundation/CultureCase.h"
#include "foundation/StringHelper.h"
#include "platform/Environment.h"
#include "platform/Text.h"
#include "tests/support/ScopedOverrides.h"

namespace {

using namespace std::string_literals;

// The comparisons follow the C library's current locale; pin it to "C" for
// the test and put back whatever the process had.
class CLocaleStringHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C");
  }
  void TearDown() override { std::setlocale(LC_CTYPE, previous_.c_str()); }

 private:
  std::string previous_;
};

TEST_F(CLocaleStringHelperTest, EqualsCaseInsensitiveComparesEveryPositionOnly) {
  struct Case {
    std::wstring first, second;
    bool equal;
  };
  const std::vector<Case> cases = {
      {L"Hello", L"hELLO", true},
      {L"abc", L"abcd", false},
      {L"", L"", true},
      {L"abc", L"abd", false},
      {L"a\0B"s, L"A\0b"s, true},  // embedded nulls are compared, not stopped at
      {L"a\0B"s, L"a\0c"s, false},
      {L"[", L"{", false},  // 0x5B and 0x7B differ by the case bit but are no letters
      {L"\u00C0", L"\u00E0", false},  // only A to Z fold in the C locale
      {L"\u0100", L"\u0101", false},  // above 255: compared as they are
      {L"\u0100", L"\u0100", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringHelper::EqualsCaseInsensitive(c.first, c.second), c.equal)
        << "case " << (&c - cases.data());
  }
  EXPECT_FALSE(StringHelper::CharEqualsCaseInsensitive(L'\u00C0', L'\u00E0'));
  EXPECT_TRUE(StringHelper::CharEqualsCaseInsensitive(L'Z', L'z'));
}

TEST_F(CLocaleStringHelperTest, StringToLowerMapsEachCodeUnitAndKeepsLength) {
  const std::wstring input = L"HeLLo \u00C0\u0130Z\0Q"s;
  const std::wstring lower = StringHelper::StringToLower(input);
  EXPECT_EQ(lower, L"hello \u00C0\u0130z\0q"s);
  EXPECT_EQ(lower.size(), input.size());
}

TEST(StringHelperTest, Wstr2StdStrConvertsIntoTheCodePage) {
  EXPECT_EQ(StringHelper::Wstr2StdStr(L"", tbx::platform::kCodePage1252), "");
  EXPECT_EQ(StringHelper::Wstr2StdStr(L"h\u00E9", tbx::platform::kCodePage1252), "h\xE9");
  EXPECT_EQ(StringHelper::Wstr2StdStr(L"\u20AC", tbx::platform::kCodePage1252), "\x80");
  // Not representable: the code page's default character.
  EXPECT_EQ(StringHelper::Wstr2StdStr(L"a\u4E2Db", tbx::platform::kCodePage1252), "a?b");
  // Exactly the converted bytes: no terminating null is taken over.
  const std::string utf8 = StringHelper::Wstr2StdStr(L"h\u00E9", tbx::platform::kCodePageUtf8);
  EXPECT_EQ(utf8, "h\xC3\xA9"s);
  EXPECT_EQ(utf8.size(), 3u);
}

TEST(StringHelperTest, StdWstr2StdStrConvertsTheWholeStringToUtf8) {
  EXPECT_EQ(StringHelper::StdWstr2StdStr(L""), "");
  EXPECT_EQ(StringHelper::StdWstr2StdStr(L"a\0\u00E9"s), "a\0\xC3\xA9"s);
  EXPECT_EQ(StringHelper::StdWstr2StdStr(tbx::platform::FromUtf16(u"\U0001F600")),
            "\xF0\x9F\x98\x80");
  // An unpaired surrogate becomes U+FFFD.
  EXPECT_EQ(StringHelper::StdWstr2StdStr(std::wstring(1, static_cast<wchar_t>(0xD800)) + L"x"),
            "\xEF\xBF\xBDx");
}

TEST(StringHelperTest, StdStr2StdWstrRejectsInvalidUtf8) {
  EXPECT_EQ(StringHelper::StdStr2StdWstr(""), L"");
  EXPECT_EQ(StringHelper::StdStr2StdWstr("\xC3\xA9"), L"\u00E9");
  EXPECT_EQ(StringHelper::StdStr2StdWstr("a\0b"s), L"a\0b"s);
  EXPECT_EQ(StringHelper::StdStr2StdWstr("\xF0\x9F\x98\x80"),
            tbx::platform::FromUtf16(u"\U0001F600"));
  EXPECT_EQ(StringHelper::StdStr2StdWstr("\xFF"), L"");
  EXPECT_EQ(StringHelper::StdStr2StdWstr("ok\xC3\x28"), L"");  // one bad sequence spoils it all
}

TEST(StringHelperTest, SplitSkipsEmptyPieces) {
  struct Case {
    std::wstring input;
    std::vector<std::wstring> pieces;
  };
  const std::vector<Case> cases = {
      {L";a;;b;", {L"a", L"b"}},
      {L"", {}},
      {L";;;", {}},
      {L"abc", {L"abc"}},
      {L"x;y z;w", {L"x", L"y z", L"w"}},
      {L"a;b", {L"a", L"b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringHelper::Split(c.input, L';'), c.pieces) << "case " << (&c - cases.data());
  }
}

TEST(CultureCaseTest, MapsTheTextUpToItsFirstNull) {
  EXPECT_EQ(ToLower(L"HeLLo World"), L"hello world");
  EXPECT_EQ(ToUpper(L"HeLLo World"), L"HELLO WORLD");
  EXPECT_EQ(ToLower(L"AB\0CD"s), L"ab");
  EXPECT_EQ(ToUpper(L"ab\0cd"s), L"AB");
  EXPECT_EQ(ToLower(L""), L"");
  EXPECT_EQ(ToUpper(L"\0x"s), L"");
}

// Culture rules map letters beyond ASCII, unlike the C-locale helpers above.
TEST(CultureCaseTest, MapsLettersBeyondAscii) {
  for (const wchar_t* locale : {L"C.UTF-8", L"C", L"POSIX"}) {
    SCOPED_TRACE(::testing::Message() << "LC_ALL=" << tbx::platform::ToUtf8(locale));
    tbx::test::ScopedEnvironmentVariable lcAll(L"LC_ALL", std::wstring(locale));
    EXPECT_EQ(ToUpper(L"\u00E9t\u00E9 \u0101"), L"\u00C9T\u00C9 \u0100");
    EXPECT_EQ(ToLower(L"\u00C9T\u00C9 \u0100"), L"\u00E9t\u00E9 \u0101");
    EXPECT_EQ(ToLower(L"\u00C9\0\u00C9"s), L"\u00E9");
  }
}

}  // namespace
