// Code pages other than UTF-8 through WideCharToMultiByte /
// MultiByteToWideChar (UTF-8 itself is the shared code's), and the
// culture-aware case mapping of the user's locale through LCMapStringEx.
#include <windows.h>

#include "platform/Text.h"
#include "platform/common/Backend.h"

namespace tbx::platform {

namespace backend {

int WideToCodePage(std::uint32_t codePage, std::uint32_t flags, const wchar_t* src, int srcLen, char* dst,
                   int dstSize, std::uint32_t& error) {
  const int result = ::WideCharToMultiByte(codePage, flags, src, srcLen, dst, dstSize, nullptr, nullptr);
  if (result == 0) error = ::GetLastError();
  return result;
}

int CodePageToWide(std::uint32_t codePage, std::uint32_t flags, const char* src, int srcLen, wchar_t* dst,
                   int dstSize, std::uint32_t& error) {
  const int result = ::MultiByteToWideChar(codePage, flags, src, srcLen, dst, dstSize);
  if (result == 0) error = ::GetLastError();
  return result;
}

}  // namespace backend

namespace {

std::wstring MapCase(const std::wstring& text, DWORD mapping) {
  if (text.empty()) return text;
  const int length = static_cast<int>(text.size());
  const int needed = ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, mapping, text.c_str(), length, nullptr, 0, nullptr,
                                     nullptr, 0);
  if (needed <= 0) return text;
  std::wstring out(static_cast<std::size_t>(needed), L'\0');
  const int written = ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, mapping, text.c_str(), length, out.data(), needed,
                                      nullptr, nullptr, 0);
  if (written <= 0) return text;
  out.resize(static_cast<std::size_t>(written));
  return out;
}

}  // namespace

std::wstring CultureToLower(const std::wstring& text) { return MapCase(text, LCMAP_LOWERCASE); }
std::wstring CultureToUpper(const std::wstring& text) { return MapCase(text, LCMAP_UPPERCASE); }

}  // namespace tbx::platform
