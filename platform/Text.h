// Unicode conversions and code pages, shaped after WideCharToMultiByte /
// MultiByteToWideChar. Wide text is UTF-16 on Windows and UTF-32 elsewhere
// (the platform's wchar_t); both are "Unicode wide text" to callers.
// UTF-8 conversions are our own code on both backends; other code pages
// use the system (Win32) or iconv (POSIX, "CP<number>").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tbx::platform {

constexpr std::uint32_t kCodePageUtf8 = 65001;
constexpr std::uint32_t kCodePage1252 = 1252;
constexpr std::uint32_t kMbErrInvalidChars = 0x8;

constexpr std::uint32_t kErrorInsufficientBuffer = 122;
constexpr std::uint32_t kErrorInvalidFlags = 1004;
constexpr std::uint32_t kErrorNoUnicodeTranslation = 1113;
constexpr std::uint32_t kErrorInvalidParameterText = 87;

// Win32 semantics: srcLen -1 = up to and including the terminating null;
// dstSize 0 = size query. Result: units written/needed, 0 on failure with
// the reason in LastTextError(). Characters a code page cannot represent
// become its default character; unpaired surrogates become U+FFFD in UTF-8.
int WideToMultiByte(std::uint32_t codePage, std::uint32_t flags, const wchar_t* src, int srcLen,
                    char* dst, int dstSize);
int MultiByteToWide(std::uint32_t codePage, std::uint32_t flags, const char* src, int srcLen,
                    wchar_t* dst, int dstSize);
// The error code of the last failed conversion on this thread.
std::uint32_t LastTextError();

// Lenient helpers for internal use: invalid input becomes U+FFFD.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

// UTF-16 code units of wide text (identity on Windows), and back. On
// 32-bit wide text an unpaired surrogate stays its own unit both ways, a
// value above U+10FFFF becomes U+FFFD.
std::u16string ToUtf16(std::wstring_view text);
std::wstring FromUtf16(std::u16string_view text);

// The one home of character-level Unicode work; the helpers above are
// built on these.
//
// One character of wide text at `i`, which is advanced past it. An unpaired
// surrogate (or, with 32-bit wchar_t, a value above U+10FFFF) is one unit
// long and gives U+FFFD with `valid` false.
struct CodePoint {
  char32_t value;
  bool valid;
};
CodePoint NextCodePoint(std::wstring_view text, std::size_t& i);
// The same over UTF-16 code units.
CodePoint NextCodePoint(std::u16string_view units, std::size_t& i);
// Writes the UTF-8 bytes of a code point (at most 4) and returns how many.
int EncodeUtf8(char32_t codePoint, char* out);
// Appends wide text as UTF-8 (invalid units as U+FFFD) to `out`.
void AppendUtf8(std::string& out, std::wstring_view text);
// The UTF-16 code units of one wide character, as ToUtf16 gives them;
// returns how many (1 or 2).
int Utf16UnitsOf(wchar_t c, char16_t (&units)[2]);
// Orders wide text by its UTF-16 code units, as comparing the results of
// ToUtf16 would (<0, 0, >0), without converting; the same on every target.
int CompareUtf16(std::wstring_view a, std::wstring_view b);

// Culture-aware case mapping of the user's locale.
// Win32: LCMapStringEx(LOCALE_NAME_USER_DEFAULT). POSIX: towlower/towupper
// in the user's locale (the environment's LC_CTYPE).
std::wstring CultureToLower(const std::wstring& text);
std::wstring CultureToUpper(const std::wstring& text);

}  // namespace tbx::platform
