#include "foundation/StringHelper.h"

#include <cctype>
#include <climits>
#include <cwchar>

#include "platform/Text.h"

namespace {

// tolower is undefined for values other than EOF and those of unsigned
// char, so wider code units are left as they are.
wchar_t CLocaleLower(wchar_t c) {
  const auto unit = static_cast<std::uint32_t>(c);
  if (unit > 0xFF) return c;
  return static_cast<wchar_t>(std::tolower(static_cast<int>(unit)));
}

}  // namespace

bool StringHelper::CharEqualsCaseInsensitive(wchar_t charFirst, wchar_t charSecond) {
  return CLocaleLower(charFirst) == CLocaleLower(charSecond);
}

bool StringHelper::EqualsCaseInsensitive(const std::wstring& strFirst,
                                         const std::wstring& strSecond) {
  if (strFirst.size() != strSecond.size()) return false;
  for (std::size_t i = 0; i < strFirst.size(); ++i) {
    if (!CharEqualsCaseInsensitive(strFirst[i], strSecond[i])) return false;
  }
  return true;
}

std::wstring StringHelper::StringToLower(const std::wstring& strInput) {
  std::wstring result(strInput);
  for (wchar_t& c : result) c = CLocaleLower(c);
  return result;
}

std::string StringHelper::Wstr2StdStr(const wchar_t* pSource, std::uint32_t codePage) {
  const std::size_t length = std::wcslen(pSource);
  // The system calls count in int; longer text cannot be converted.
  if (length == 0 || length > static_cast<std::size_t>(INT_MAX)) return {};
  const int srcLen = static_cast<int>(length);
  const int size = tbx::platform::WideToMultiByte(codePage, 0, pSource, srcLen, nullptr, 0);
  if (size <= 0) return {};
  std::string result(static_cast<std::size_t>(size), '\0');
  if (tbx::platform::WideToMultiByte(codePage, 0, pSource, srcLen, result.data(), size) == 0) {
    return {};
  }
  return result;
}

std::string StringHelper::StdWstr2StdStr(const std::wstring& utf16) {
  if (utf16.empty() || utf16.size() > static_cast<std::size_t>(INT_MAX)) return {};
  const int srcLen = static_cast<int>(utf16.size());
  const int size = tbx::platform::WideToMultiByte(tbx::platform::kCodePageUtf8, 0, utf16.data(),
                                                  srcLen, nullptr, 0);
  if (size <= 0) return {};
  std::string result(static_cast<std::size_t>(size), '\0');
  if (tbx::platform::WideToMultiByte(tbx::platform::kCodePageUtf8, 0, utf16.data(), srcLen,
                                     result.data(), size) == 0) {
    return {};
  }
  return result;
}

std::wstring StringHelper::StdStr2StdWstr(const std::string& utf8) {
  if (utf8.empty() || utf8.size() > static_cast<std::size_t>(INT_MAX)) return {};
  const int srcLen = static_cast<int>(utf8.size());
  // The size query rejects invalid UTF-8, so the conversion itself can run
  // without the flag.
  const int size = tbx::platform::MultiByteToWide(
      tbx::platform::kCodePageUtf8, tbx::platform::kMbErrInvalidChars, utf8.data(), srcLen,
      nullptr, 0);
  if (size <= 0) return {};
  std::wstring result(static_cast<std::size_t>(size), L'\0');
  if (tbx::platform::MultiByteToWide(tbx::platform::kCodePageUtf8, 0, utf8.data(), srcLen,
                                     result.data(), size) == 0) {
    return {};
  }
  return result;
}

std::vector<std::wstring> StringHelper::Split(const std::wstring& strInput,
                                              wchar_t charDelimiter) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  for (std::size_t pos = strInput.find(charDelimiter, start); pos != std::wstring::npos;
       pos = strInput.find(charDelimiter, start)) {
    if (pos != start) pieces.push_back(strInput.substr(start, pos - start));
    start = pos + 1;
  }
  if (start < strInput.size()) pieces.push_back(strInput.substr(start));
  return pieces;
}
