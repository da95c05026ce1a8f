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

// UTF-16 code units of wide text (identity on Windows), and back.
std::u16string ToUtf16(std::wstring_view text);
std::wstring FromUtf16(std::u16string_view text);

// Culture-aware case mapping of the user's locale.
// Win32: LCMapStringEx(LOCALE_NAME_USER_DEFAULT). POSIX: towlower/towupper
// in the user's locale (the environment's LC_CTYPE).
std::wstring CultureToLower(const std::wstring& text);
std::wstring CultureToUpper(const std::wstring& text);

}  // namespace tbx::platform
