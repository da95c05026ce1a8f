// Stateless helpers for wide and narrow text: case-insensitive comparison
// and lower-casing in the C library's current locale, conversions between
// wide text and UTF-8 or another Windows code page, and splitting at a
// delimiter.
//
// Wide text is the platform's wchar_t text (UTF-16 on Windows, UTF-32
// elsewhere). None of these functions reports a failure: a conversion that
// fails yields an empty string.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class StringHelper {
 public:
  StringHelper() = delete;

  // Both characters go through the C library's tolower of the process's
  // current C locale and the results are compared. tolower is only defined
  // for values of unsigned char, so code units outside 0..255 compare as
  // they are (which is what tolower leaves them as in practice).
  static bool CharEqualsCaseInsensitive(wchar_t charFirst, wchar_t charSecond);
  // False when the lengths differ, else CharEqualsCaseInsensitive at every
  // position.
  static bool EqualsCaseInsensitive(const std::wstring& strFirst, const std::wstring& strSecond);
  // Every code unit replaced by its tolower (same rule); same length.
  static std::wstring StringToLower(const std::wstring& strInput);

  // pSource must not be null. Converts the text before its terminating null
  // into `codePage`; characters the code page cannot represent become its
  // default character. Empty text or a failed conversion: empty string.
  static std::string Wstr2StdStr(const wchar_t* pSource, std::uint32_t codePage);
  // The whole string, embedded nulls included, as UTF-8; unpaired
  // surrogates become U+FFFD.
  static std::string StdWstr2StdStr(const std::wstring& utf16);
  // UTF-8 to wide text; invalid UTF-8 gives an empty string.
  static std::wstring StdStr2StdWstr(const std::string& utf8);

  // The non-empty pieces between delimiters, in order.
  static std::vector<std::wstring> Split(const std::wstring& strInput, wchar_t charDelimiter);
};
