// Code-page conversions with WideCharToMultiByte / MultiByteToWideChar
// semantics, and the UTF-16 helpers.
#include <gtest/gtest.h>

#include <string>

#include "platform/Text.h"

namespace tbx::platform {
namespace {

// Converts in two calls, a size query and then the write. A failure comes back as text such as
// "<error 1113>", so a table can hold results and errors in one column.
std::string Narrow(std::uint32_t codePage, const std::wstring& wide, std::uint32_t flags = 0) {
  // The explicit length, rather than -1, lets an embedded null through and keeps a terminator out
  // of the count. An empty input therefore passes length 0, which is refused with error 87.
  const int size = WideToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0);
  if (size == 0) return "<error " + std::to_string(LastTextError()) + ">";
  std::string out(static_cast<std::size_t>(size), '\0');
  // The buffer has exactly the size the query gave, so this also checks that query and write agree
  // on the count.
  EXPECT_EQ(WideToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), out.data(), size), size);
  return out;
}

// The counterpart of Narrow, with the same two calls and error text. The size counts wchar_t
// elements, so U+1F600 needs two where wchar_t has 16 bits and one where it has 32.
std::wstring Wide(std::uint32_t codePage, const std::string& bytes, std::uint32_t flags = 0) {
  const int size = MultiByteToWide(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (size == 0) return L"<error " + std::to_wstring(LastTextError()) + L">";
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  EXPECT_EQ(MultiByteToWide(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), size), size);
  return out;
}

// Wide text from UTF-16 code units, so the cases read alike on both widths.
std::wstring U16(std::u16string_view units) { return FromUtf16(units); }

TEST(TextTest, WideToMultiByteTable) {
  struct Case {
    std::uint32_t codePage;
    std::wstring input;
    std::uint32_t flags;
    std::string expected;
  };
  // In a single-byte code page the default character is written once per UTF-16 unit, whatever the
  // width of wchar_t. Four tag characters between a and b are eight units and give eight question
  // marks.
  const Case cases[] = {
      {kCodePageUtf8, L"plain", 0, "plain"},
      {kCodePageUtf8, U16(u"\u00e9\u20ac"), 0, "\xC3\xA9\xE2\x82\xAC"},
      {kCodePageUtf8, U16(u"\U0001F600"), 0, "\xF0\x9F\x98\x80"},
      {kCodePageUtf8, U16(std::u16string(u"a\xD800z")), 0, "a\xEF\xBF\xBDz"},   // lone high surrogate
      {kCodePageUtf8, U16(std::u16string(u"\xDC00")), 0, "\xEF\xBF\xBD"},       // lone low surrogate
      {kCodePageUtf8, U16(std::u16string(u"\xD800")), 0x80, "<error 1113>"},    // WC_ERR_INVALID_CHARS
      {kCodePageUtf8, std::wstring(L"a\0b", 3), 0, std::string("a\0b", 3)},    // embedded null kept
      {kCodePageUtf8, L"x", 0x1, "<error 1004>"},                               // flags UTF-8 refuses
      {kCodePage1252, U16(u"\u00e9\u20ac\u2019"), 0, "\xE9\x80\x92"},
      {kCodePage1252, U16(u"a\u65e5b"), 0, "a?b"},                              // default character
      {kCodePage1252, U16(u"\U0001F600"), 0, "??"},                           // one per UTF-16 unit
      // Tag characters (inside some flag emoji) are characters the code page
      // cannot hold like any other, not text to leave out.
      {kCodePage1252, U16(u"a\U000E0000\U000E0001\U000E0067\U000E007Fb"), 0, "a????????b"},
      {kCodePage1252, U16(u"\U0001F3F4\U000E0067\U000E0062\U000E007F"), 0, "????????"},
      {1251, U16(u"\u0416\U000E0041"), 0, "\xC6??"},
      {1251, U16(u"\u0416"), 0, "\xC6"},
      {kCodePage1252, L"", 0, "<error 87>"},                                    // length 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    // The input is printed as UTF-8, where a lone surrogate shows up as U+FFFD.
    EXPECT_EQ(Narrow(c.codePage, c.input, c.flags), c.expected) << ToUtf8(c.input);
  }
}

TEST(TextTest, MultiByteToWideTable) {
  struct Case {
    std::uint32_t codePage;
    std::string input;
    std::uint32_t flags;
    std::wstring expected;
  };
  const std::wstring fffd = U16(u"\uFFFD");
  // Malformed UTF-8 gives one U+FFFD for each maximal subpart. E2 82 is a valid start of a
  // three-byte character and counts once. In ED A0 80 the A0 may not follow ED, so each of the
  // three bytes is replaced on its own. Byte 81 has no character in code page 1252 and passes
  // through as U+0081.
  const Case cases[] = {
      {kCodePageUtf8, "\xC3\xA9\xE2\x82\xAC", 0, U16(u"\u00e9\u20ac")},
      {kCodePageUtf8, "\xF0\x9F\x98\x80", 0, U16(u"\U0001F600")},
      {kCodePageUtf8, "a\xFFz", 0, L"a" + fffd + L"z"},
      {kCodePageUtf8, "\xC0\xAF", 0, fffd + fffd},                 // overlong: two bad bytes
      {kCodePageUtf8, "\xED\xA0\x80", 0, fffd + fffd + fffd},      // encoded surrogate
      {kCodePageUtf8, "\xE2\x82", 0, fffd},                        // cut short: one maximal subpart
      {kCodePageUtf8, "\xF4\x90\x80\x80", 0, fffd + fffd + fffd + fffd},  // above U+10FFFF
      {kCodePageUtf8, "ok\xE2\x82", kMbErrInvalidChars, L"<error 1113>"},
      {kCodePageUtf8, "ok", kMbErrInvalidChars, L"ok"},
      {kCodePageUtf8, "ok", 0x2, L"<error 1004>"},
      {kCodePage1252, "\xE9\x80\x81", 0, U16(u"\u00e9\u20ac\u0081")},
      {1251, "\xC6", 0, U16(u"\u0416")},
      {12345, "x", 0, L"<error 87>"},                              // no such code page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Wide(c.codePage, c.input, c.flags), c.expected) << ToUtf8(c.expected);
  }
}

// A length of -1 means the input runs up to its null, and that null is converted and counted too.
TEST(TextTest, TerminatedInputSizeQueriesAndSmallBuffers) {
  const wchar_t* text = L"abc";
  EXPECT_EQ(WideToMultiByte(kCodePageUtf8, 0, text, -1, nullptr, 0), 4);  // the null counts
  // Filled with x, so the terminator that the string comparison relies on must have been written
  // by the conversion.
  char buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(WideToMultiByte(kCodePageUtf8, 0, text, -1, buffer, 8), 4);
  EXPECT_STREQ(buffer, "abc");
  // Three bytes hold the letters but not the terminator. The result is then 0, not the count of
  // what would have fit.
  EXPECT_EQ(WideToMultiByte(kCodePageUtf8, 0, text, -1, buffer, 3), 0);
  EXPECT_EQ(LastTextError(), kErrorInsufficientBuffer);
  EXPECT_EQ(WideToMultiByte(kCodePage1252, 0, text, -1, buffer, 2), 0);
  EXPECT_EQ(LastTextError(), kErrorInsufficientBuffer);

  wchar_t wide[4];
  // Four input bytes, h, C3 A9 and the null, become three wide characters.
  EXPECT_EQ(MultiByteToWide(kCodePageUtf8, 0, "h\xC3\xA9", -1, nullptr, 0), 3);
  EXPECT_EQ(MultiByteToWide(kCodePageUtf8, 0, "h\xC3\xA9", -1, wide, 4), 3);
  EXPECT_EQ(std::wstring(wide), U16(u"h\u00e9"));
  EXPECT_EQ(MultiByteToWide(kCodePageUtf8, 0, "h\xC3\xA9", -1, wide, 2), 0);
  EXPECT_EQ(LastTextError(), kErrorInsufficientBuffer);
  // A character needing two UTF-16 units does not fit in one.
  if (sizeof(wchar_t) == 2) {
    // Only a 16-bit wchar_t needs a surrogate pair here; with 32 bits the character fits in the
    // single element and the call would succeed.
    EXPECT_EQ(MultiByteToWide(kCodePageUtf8, 0, "\xF0\x9F\x98\x80", 4, wide, 1), 0);
  }

  // Even a pure size query needs a source when the length is not zero.
  EXPECT_EQ(WideToMultiByte(kCodePageUtf8, 0, nullptr, 3, nullptr, 0), 0);
  EXPECT_EQ(LastTextError(), kErrorInvalidParameterText);
  // -1 is the only negative length with a meaning; -2 is an error and not another way to say
  // terminated.
  EXPECT_EQ(WideToMultiByte(kCodePageUtf8, 0, text, -2, nullptr, 0), 0);
  EXPECT_EQ(LastTextError(), kErrorInvalidParameterText);
  EXPECT_EQ(MultiByteToWide(kCodePageUtf8, 0, "abc", 3, nullptr, 5), 0);  // a size but no buffer
  EXPECT_EQ(LastTextError(), kErrorInvalidParameterText);
}

TEST(TextTest, Utf16AndUtf8Helpers) {
  const std::u16string units = u"a\u00e9\U0001F600";
  const std::wstring wide = FromUtf16(units);
  // The text is a, U+00E9 and U+1F600: 1 + 1 + 2 = 4 units in UTF-16, but three elements when
  // wchar_t holds whole code points.
  EXPECT_EQ(wide.size(), sizeof(wchar_t) == 2 ? 4u : 3u);
  EXPECT_EQ(ToUtf16(wide), units);
  EXPECT_EQ(ToUtf8(wide), "a\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(FromUtf8("a\xC3\xA9\xF0\x9F\x98\x80"), wide);
  // The helper takes no flags and reports no error; a bad byte turns into U+FFFD.
  EXPECT_EQ(FromUtf8("\xFF"), U16(u"\uFFFD"));
  // An unpaired surrogate survives the UTF-16 round trip.
  const std::u16string lone(1, static_cast<char16_t>(0xD800));
  EXPECT_EQ(ToUtf16(FromUtf16(lone)), lone);
  // UTF-8 has no form for a lone surrogate, so this direction loses it, unlike the UTF-16 round
  // trip.
  EXPECT_EQ(ToUtf8(FromUtf16(lone)), "\xEF\xBF\xBD");
}

TEST(TextTest, CultureCaseMapping) {
  EXPECT_EQ(CultureToUpper(L"abc xyz"), L"ABC XYZ");
  EXPECT_EQ(CultureToLower(L"ABC XYZ"), L"abc xyz");
  // Mapping has to reach past ASCII, into Latin-1 letters and Cyrillic: U+0444 becomes U+0424 and
  // back.
  EXPECT_EQ(CultureToUpper(U16(u"\u00e9\u00f6\u0444")), U16(u"\u00c9\u00d6\u0424"));
  EXPECT_EQ(CultureToLower(U16(u"\u00c9\u00d6\u0424")), U16(u"\u00e9\u00f6\u0444"));
  EXPECT_EQ(CultureToUpper(L""), L"");
  // Characters without case come back unchanged.
  EXPECT_EQ(CultureToUpper(L"1-2_3"), L"1-2_3");
}

}  // namespace
}  // namespace tbx::platform
