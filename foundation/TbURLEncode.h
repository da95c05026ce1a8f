// Percent-encoding of text for URLs, with the UTF-8 / wide conversions it
// needs. Wide text is the platform's wchar_t text (UTF-16 on Windows,
// UTF-32 elsewhere).
//
// The conversions raise TbURLEncodeException carrying an HRESULT: the
// system's conversion error as HRESULT_FROM_WIN32 (invalid UTF-8 gives
// HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION) = 0x80070459), or
// E_INVALIDARG (0x80070057) when the text is longer than the length bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

using TbHResult = std::int32_t;

class TbURLEncodeException : public std::runtime_error {
 public:
  explicit TbURLEncodeException(TbHResult hr);
  TbHResult hr() const { return hr_; }

 private:
  TbHResult hr_;
};

class TbURLEncode {
 public:
  TbURLEncode() = delete;

  static constexpr TbHResult kEInvalidArg = static_cast<TbHResult>(0x80070057u);
  static constexpr TbHResult kEFail = static_cast<TbHResult>(0x80004005u);
  // The longest text accepted, counted with its terminating null
  // (2,147,483,646 characters, so the length with the null fits an int).
  static constexpr std::size_t kMaxTextChars = 2147483646u;

  // HRESULT_FROM_WIN32. A zero error code (a failure the system gave no
  // reason for) maps to E_FAIL so that the exception never carries success.
  static TbHResult HResultFromWin32(std::uint32_t error);

  // Characters before the terminating null; raises E_INVALIDARG when no
  // null lies within the first maxChars characters (the null counts).
  static std::size_t BoundedLength(const char* text, std::size_t maxChars = kMaxTextChars);
  static std::size_t BoundedLength(const wchar_t* text, std::size_t maxChars = kMaxTextChars);

  // Null or empty text gives an empty string.
  static std::wstring ConvertUTF8ToUTF16(const char* pszTextUTF8);
  static std::string ConvertUTF16ToUTF8(const wchar_t* pszTextUTF16);
  // Keeps the ASCII letters and digits; every other byte becomes %XX with
  // upper-case hexadecimal digits (a space is %20).
  static std::string EncodeURL(const char* pszText);
  static std::string EncodeURLFromUTF16(const wchar_t* pszTextUTF16);
};
