#include "foundation/TbURLEncode.h"

#include <cstring>
#include <cwchar>

#include "platform/Text.h"

namespace {

bool IsCharSafeForURL(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

template <typename Char>
std::size_t MeasureBounded(const Char* text, std::size_t maxChars) {
  for (std::size_t i = 0; i < maxChars; ++i) {
    if (text[i] == Char(0)) return i;
  }
  throw TbURLEncodeException(TbURLEncode::kEInvalidArg);
}

[[noreturn]] void ThrowLastTextError() {
  throw TbURLEncodeException(TbURLEncode::HResultFromWin32(tbx::platform::LastTextError()));
}

}  // namespace

TbURLEncodeException::TbURLEncodeException(TbHResult hr)
    : std::runtime_error("URL text conversion failed"), hr_(hr) {}

TbHResult TbURLEncode::HResultFromWin32(std::uint32_t error) {
  if (error == 0) return kEFail;
  return static_cast<TbHResult>(0x80070000u | (error & 0xFFFFu));
}

std::size_t TbURLEncode::BoundedLength(const char* text, std::size_t maxChars) {
  return MeasureBounded(text, maxChars);
}

std::size_t TbURLEncode::BoundedLength(const wchar_t* text, std::size_t maxChars) {
  return MeasureBounded(text, maxChars);
}

std::wstring TbURLEncode::ConvertUTF8ToUTF16(const char* pszTextUTF8) {
  if (pszTextUTF8 == nullptr || *pszTextUTF8 == '\0') return {};
  // The terminating null is converted too; the bound keeps length + 1
  // within int.
  const int srcLen = static_cast<int>(BoundedLength(pszTextUTF8)) + 1;
  const auto flags = tbx::platform::kMbErrInvalidChars;
  const int size = tbx::platform::MultiByteToWide(tbx::platform::kCodePageUtf8, flags,
                                                  pszTextUTF8, srcLen, nullptr, 0);
  if (size == 0) ThrowLastTextError();
  std::wstring result(static_cast<std::size_t>(size), L'\0');
  if (tbx::platform::MultiByteToWide(tbx::platform::kCodePageUtf8, flags, pszTextUTF8, srcLen,
                                     result.data(), size) == 0) {
    ThrowLastTextError();
  }
  result.resize(std::wcslen(result.c_str()));
  return result;
}

std::string TbURLEncode::ConvertUTF16ToUTF8(const wchar_t* pszTextUTF16) {
  if (pszTextUTF16 == nullptr || *pszTextUTF16 == L'\0') return {};
  const int srcLen = static_cast<int>(BoundedLength(pszTextUTF16)) + 1;
  const int size = tbx::platform::WideToMultiByte(tbx::platform::kCodePageUtf8, 0, pszTextUTF16,
                                                  srcLen, nullptr, 0);
  if (size == 0) ThrowLastTextError();
  std::string result(static_cast<std::size_t>(size), '\0');
  if (tbx::platform::WideToMultiByte(tbx::platform::kCodePageUtf8, 0, pszTextUTF16, srcLen,
                                     result.data(), size) == 0) {
    ThrowLastTextError();
  }
  result.resize(std::strlen(result.c_str()));
  return result;
}

std::string TbURLEncode::EncodeURL(const char* pszText) {
  if (pszText == nullptr || *pszText == '\0') return {};
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char* p = pszText; *p != '\0'; ++p) {
    if (IsCharSafeForURL(*p)) {
      encoded += *p;
    } else {
      const auto byte = static_cast<unsigned char>(*p);
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::string TbURLEncode::EncodeURLFromUTF16(const wchar_t* pszTextUTF16) {
  return EncodeURL(ConvertUTF16ToUTF8(pszTextUTF16).c_str());
}
