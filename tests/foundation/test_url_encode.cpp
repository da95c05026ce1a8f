#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/TbURLEncode.h"
#include "platform/Text.h"

namespace {

using namespace std::string_literals;

constexpr TbHResult kNoUnicodeTranslation = static_cast<TbHResult>(0x80070459u);

TbHResult HResultOf(void (*call)()) {
  try {
    call();
  } catch (const TbURLEncodeException& e) {
    return e.hr();
  }
  return 0;
}

TEST(TbURLEncodeTest, EncodeURLKeepsOnlyAsciiLettersAndDigits) {
  struct Case {
    const char* text;
    std::string encoded;
  };
  const std::vector<Case> cases = {
      {nullptr, ""},
      {"", ""},
      {"a b-c.d_e~f", "a%20b%2Dc%2Ed%5Fe%7Ef"},
      {"AZaz09", "AZaz09"},
      {"+/?&=%", "%2B%2F%3F%26%3D%25"},
      {"\x01\x7F\x80\xFF", "%01%7F%80%FF"},
      {"\xC3\xA9", "%C3%A9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TbURLEncode::EncodeURL(c.text), c.encoded) << "case " << (&c - cases.data());
  }
}

TEST(TbURLEncodeTest, EncodeURLFromUTF16EncodesTheUtf8Bytes) {
  EXPECT_EQ(TbURLEncode::EncodeURLFromUTF16(L"\u00E9"), "%C3%A9");
  EXPECT_EQ(TbURLEncode::EncodeURLFromUTF16(L"a b"), "a%20b");
  EXPECT_EQ(TbURLEncode::EncodeURLFromUTF16(nullptr), "");
  const std::wstring smiley = tbx::platform::FromUtf16(u"\U0001F600");
  EXPECT_EQ(TbURLEncode::EncodeURLFromUTF16(smiley.c_str()), "%F0%9F%98%80");
}

TEST(TbURLEncodeTest, ConversionsRoundTripAndStopAtTheTerminator) {
  EXPECT_EQ(TbURLEncode::ConvertUTF16ToUTF8(nullptr), "");
  EXPECT_EQ(TbURLEncode::ConvertUTF16ToUTF8(L""), "");
  EXPECT_EQ(TbURLEncode::ConvertUTF8ToUTF16(nullptr), L"");
  EXPECT_EQ(TbURLEncode::ConvertUTF8ToUTF16(""), L"");

  const std::wstring wide = L"h\u00E9" + tbx::platform::FromUtf16(u"\U0001F600");
  const std::string utf8 = TbURLEncode::ConvertUTF16ToUTF8(wide.c_str());
  EXPECT_EQ(utf8, "h\xC3\xA9\xF0\x9F\x98\x80"s);  // size exact: the converted null is dropped
  const std::wstring back = TbURLEncode::ConvertUTF8ToUTF16(utf8.c_str());
  EXPECT_EQ(back, wide);
  EXPECT_EQ(back.size(), wide.size());

  // Without the strict flag an unpaired surrogate is replaced, not an error.
  const std::wstring lone = std::wstring(1, static_cast<wchar_t>(0xDC00)) + L"x";
  EXPECT_EQ(TbURLEncode::ConvertUTF16ToUTF8(lone.c_str()), "\xEF\xBF\xBDx");
}

TEST(TbURLEncodeTest, InvalidUtf8RaisesNoUnicodeTranslation) {
  EXPECT_EQ(HResultOf([] { TbURLEncode::ConvertUTF8ToUTF16("\xC3\x28"); }),
            kNoUnicodeTranslation);
  EXPECT_EQ(HResultOf([] { TbURLEncode::ConvertUTF8ToUTF16("ok\xFF"); }), kNoUnicodeTranslation);
  EXPECT_EQ(HResultOf([] { TbURLEncode::ConvertUTF8ToUTF16("\xED\xA0\x80"); }),
            kNoUnicodeTranslation);  // an encoded surrogate is no valid UTF-8
}

TEST(TbURLEncodeTest, LengthBoundCountsTheTerminator) {
  EXPECT_EQ(TbURLEncode::BoundedLength("abc", 4), 3u);
  EXPECT_EQ(TbURLEncode::BoundedLength(L"abc", 4), 3u);
  EXPECT_EQ(HResultOf([] { TbURLEncode::BoundedLength("abc", 3); }), TbURLEncode::kEInvalidArg);
  EXPECT_EQ(HResultOf([] { TbURLEncode::BoundedLength(L"abc", 3); }), TbURLEncode::kEInvalidArg);
  EXPECT_EQ(TbURLEncode::kEInvalidArg, static_cast<TbHResult>(0x80070057u));
  EXPECT_EQ(TbURLEncode::kMaxTextChars, 2147483646u);
}

TEST(TbURLEncodeTest, HResultFromWin32) {
  EXPECT_EQ(TbURLEncode::HResultFromWin32(1113), kNoUnicodeTranslation);
  EXPECT_EQ(TbURLEncode::HResultFromWin32(122), static_cast<TbHResult>(0x8007007Au));
  EXPECT_EQ(TbURLEncode::HResultFromWin32(0), TbURLEncode::kEFail);  // never a success code
}

}  // namespace
