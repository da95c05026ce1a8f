// Unicode conversions shared by both backends. Wide text is whatever the
// platform's wchar_t holds: UTF-16 where it is 16 bits wide, UTF-32 where it
// is 32 bits wide; the code below handles both through sizeof(wchar_t).
//
// UTF-8 (code page 65001) follows WideCharToMultiByte / MultiByteToWideChar:
// ill-formed UTF-8 is replaced by U+FFFD per maximal ill-formed subpart
// (or fails with ERROR_NO_UNICODE_TRANSLATION under MB_ERR_INVALID_CHARS),
// unpaired surrogates become U+FFFD (or fail under WC_ERR_INVALID_CHARS).
// Other code pages go to the backend.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <type_traits>

#include "platform/Text.h"
#include "platform/common/Backend.h"

namespace tbx::platform {
namespace {

constexpr std::uint32_t kWcErrInvalidChars = 0x80;
constexpr char32_t kReplacement = 0xFFFD;

thread_local std::uint32_t t_lastTextError = 0;

// One code point from wide text at `i` (advanced past it).
CodePoint NextWide(const wchar_t* s, std::size_t n, std::size_t& i) {
  if constexpr (sizeof(wchar_t) == 2) {
    const char32_t u = static_cast<char16_t>(s[i++]);
    if (u < 0xD800 || u > 0xDFFF) return {u, true};
    if (u <= 0xDBFF && i < n) {
      const char32_t low = static_cast<char16_t>(s[i]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        ++i;
        return {0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), true};
      }
    }
    return {kReplacement, false};
  } else {
    const auto u = static_cast<std::uint32_t>(s[i++]);
    if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return {kReplacement, false};
    return {u, true};
  }
}

// One code point from UTF-8 at `i`; an ill-formed sequence consumes its
// maximal subpart (at least one byte) and yields U+FFFD.
CodePoint NextUtf8(const unsigned char* s, std::size_t n, std::size_t& i) {
  const unsigned char b = s[i++];
  if (b < 0x80) return {b, true};
  int need = 0;
  char32_t cp = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2;
    cp = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;   // no overlong forms
    if (b == 0xED) hi = 0x9F;   // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3;
    cp = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;   // nothing above U+10FFFF
  } else {
    return {kReplacement, false};
  }
  for (int k = 0; k < need; ++k) {
    if (i >= n || s[i] < lo || s[i] > hi) return {kReplacement, false};
    cp = (cp << 6) | (s[i] & 0x3F);
    ++i;
    lo = 0x80;
    hi = 0xBF;
  }
  return {cp, true};
}

int Utf8Length(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

// `out` has room for Utf8Length(cp) bytes.
void PutUtf8(char32_t cp, char* out) {
  auto* o = reinterpret_cast<unsigned char*>(out);
  if (cp < 0x80) {
    o[0] = static_cast<unsigned char>(cp);
  } else if (cp < 0x800) {
    o[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
    o[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    o[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
    o[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    o[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
  } else {
    o[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    o[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    o[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    o[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
  }
}

int WideUnits(char32_t cp) { return (sizeof(wchar_t) == 2 && cp >= 0x10000) ? 2 : 1; }

void PutWide(char32_t cp, wchar_t* out) {
  if (sizeof(wchar_t) == 2 && cp >= 0x10000) {
    out[0] = static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
    out[1] = static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
  } else {
    out[0] = static_cast<wchar_t>(cp);
  }
}

int Fail(std::uint32_t error) {
  t_lastTextError = error;
  return 0;
}

// Shared checks of both directions; resolves srcLen -1.
template <typename Char>
bool CheckArguments(const Char* src, int& srcLen, const void* dst, int dstSize) {
  if (src == nullptr || srcLen == 0 || srcLen < -1 || dstSize < 0 || (dstSize > 0 && dst == nullptr) ||
      (dst != nullptr && static_cast<const void*>(src) == dst)) {
    Fail(kErrorInvalidParameterText);
    return false;
  }
  if (srcLen == -1) {
    std::size_t n = 0;
    while (src[n] != 0) ++n;
    srcLen = static_cast<int>(n + 1);
  }
  return true;
}

int WideToUtf8(std::uint32_t flags, const wchar_t* src, int srcLen, char* dst, int dstSize) {
  if ((flags & ~kWcErrInvalidChars) != 0) return Fail(kErrorInvalidFlags);
  const auto n = static_cast<std::size_t>(srcLen);
  long long needed = 0;
  for (std::size_t i = 0; i < n;) {
    const CodePoint cp = NextWide(src, n, i);
    if (!cp.valid && (flags & kWcErrInvalidChars)) return Fail(kErrorNoUnicodeTranslation);
    const int len = Utf8Length(cp.value);
    if (dstSize > 0) {
      if (needed + len > dstSize) return Fail(kErrorInsufficientBuffer);
      PutUtf8(cp.value, dst + needed);
    }
    needed += len;
  }
  if (needed > 0x7FFFFFFF) return Fail(kErrorInvalidParameterText);
  return static_cast<int>(needed);
}

int Utf8ToWide(std::uint32_t flags, const char* src, int srcLen, wchar_t* dst, int dstSize) {
  if ((flags & ~kMbErrInvalidChars) != 0) return Fail(kErrorInvalidFlags);
  const auto* bytes = reinterpret_cast<const unsigned char*>(src);
  const auto n = static_cast<std::size_t>(srcLen);
  long long needed = 0;
  for (std::size_t i = 0; i < n;) {
    const CodePoint cp = NextUtf8(bytes, n, i);
    if (!cp.valid && (flags & kMbErrInvalidChars)) return Fail(kErrorNoUnicodeTranslation);
    const int len = WideUnits(cp.value);
    if (dstSize > 0) {
      if (needed + len > dstSize) return Fail(kErrorInsufficientBuffer);
      PutWide(cp.value, dst + needed);
    }
    needed += len;
  }
  return static_cast<int>(needed);
}

}  // namespace

int WideToMultiByte(std::uint32_t codePage, std::uint32_t flags, const wchar_t* src, int srcLen, char* dst,
                    int dstSize) {
  if (!CheckArguments(src, srcLen, dst, dstSize)) return 0;
  if (codePage == kCodePageUtf8) return WideToUtf8(flags, src, srcLen, dst, dstSize);
  std::uint32_t error = 0;
  const int result = backend::WideToCodePage(codePage, flags, src, srcLen, dst, dstSize, error);
  if (result == 0) Fail(error == 0 ? kErrorInvalidParameterText : error);
  return result;
}

int MultiByteToWide(std::uint32_t codePage, std::uint32_t flags, const char* src, int srcLen, wchar_t* dst,
                    int dstSize) {
  if (!CheckArguments(src, srcLen, dst, dstSize)) return 0;
  if (codePage == kCodePageUtf8) return Utf8ToWide(flags, src, srcLen, dst, dstSize);
  std::uint32_t error = 0;
  const int result = backend::CodePageToWide(codePage, flags, src, srcLen, dst, dstSize, error);
  if (result == 0) Fail(error == 0 ? kErrorInvalidParameterText : error);
  return result;
}

std::uint32_t LastTextError() { return t_lastTextError; }

std::string ToUtf8(std::wstring_view text) {
  std::string out;
  AppendUtf8(out, text);
  return out;
}

std::wstring FromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  wchar_t buffer[2];
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint cp = NextUtf8(bytes, text.size(), i);
    PutWide(cp.value, buffer);
    out.append(buffer, static_cast<std::size_t>(WideUnits(cp.value)));
  }
  return out;
}

// On 32-bit wide text an unpaired surrogate is kept as its own code unit in
// both directions, so that UTF-16 data (registry strings, for one) survives
// a round trip unchanged, as it does where wide text is UTF-16.
std::u16string ToUtf16(std::wstring_view text) {
  std::u16string out;
  out.reserve(text.size());
  char16_t units[2];
  for (const wchar_t c : text) out.append(units, static_cast<std::size_t>(Utf16UnitsOf(c, units)));
  return out;
}

std::wstring FromUtf16(std::u16string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (sizeof(wchar_t) == 4 && u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      out.push_back(static_cast<wchar_t>(cp));
      ++i;
    } else {
      out.push_back(static_cast<wchar_t>(u));
    }
  }
  return out;
}

CodePoint NextCodePoint(std::wstring_view text, std::size_t& i) { return NextWide(text.data(), text.size(), i); }

CodePoint NextCodePoint(std::u16string_view units, std::size_t& i) {
  const char32_t u = units[i++];
  if (u < 0xD800 || u > 0xDFFF) return {u, true};
  if (u <= 0xDBFF && i < units.size() && units[i] >= 0xDC00 && units[i] <= 0xDFFF) {
    const char32_t low = units[i++];
    return {0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), true};
  }
  return {kReplacement, false};
}

int EncodeUtf8(char32_t codePoint, char* out) {
  PutUtf8(codePoint, out);
  return Utf8Length(codePoint);
}

void AppendUtf8(std::string& out, std::wstring_view text) {
  // Paths and most texts are ASCII: that prefix is found eight units at a
  // time and narrowed unit by unit (loops the compiler vectorises). A unit
  // outside ASCII, negative ones included, sets a bit above 0x7F.
  constexpr std::size_t kBlock = 8;
  std::size_t ascii = 0;
  while (ascii + kBlock <= text.size()) {
    std::uint32_t bits = 0;
    for (std::size_t k = 0; k < kBlock; ++k) bits |= static_cast<std::uint32_t>(text[ascii + k]);
    if (bits >= 0x80) break;
    ascii += kBlock;
  }
  while (ascii < text.size() && static_cast<std::uint32_t>(text[ascii]) < 0x80) ++ascii;
  const std::size_t start = out.size();
  out.resize(start + ascii);
  char* const dst = out.data() + start;
  for (std::size_t k = 0; k < ascii; ++k) dst[k] = static_cast<char>(text[k]);
  char buffer[4];
  for (std::size_t i = ascii; i < text.size();) {
    const CodePoint cp = NextWide(text.data(), text.size(), i);
    out.append(buffer, static_cast<std::size_t>(EncodeUtf8(cp.value, buffer)));
  }
}

int Utf16UnitsOf(wchar_t c, char16_t (&units)[2]) {
  const auto u = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(c));
  if (sizeof(wchar_t) == 2 || u < 0x10000) {
    units[0] = static_cast<char16_t>(u);
    return 1;
  }
  if (u <= 0x10FFFF) {
    units[0] = static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10));
    units[1] = static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF));
    return 2;
  }
  units[0] = static_cast<char16_t>(kReplacement);
  return 1;
}

int CompareUtf16(std::wstring_view a, std::wstring_view b) {
  // Equal characters give equal units, so the common prefix is skipped as
  // it stands; from the first difference on, both texts are walked unit by
  // unit, splitting a character only when needed (two different
  // characters can still give the same units).
  const std::size_t common = std::min(a.size(), b.size());
  std::size_t start = 0;
  while (start < common && a[start] == b[start]) ++start;
  std::size_t ia = start, ib = start;
  char16_t ua[2], ub[2];
  int na = 0, nb = 0, ka = 0, kb = 0;
  for (;;) {
    if (ka == na) {
      if (ia == a.size()) return (kb == nb && ib == b.size()) ? 0 : -1;
      na = Utf16UnitsOf(a[ia++], ua);
      ka = 0;
    }
    if (kb == nb) {
      if (ib == b.size()) return 1;
      nb = Utf16UnitsOf(b[ib++], ub);
      kb = 0;
    }
    if (ua[ka] != ub[kb]) return ua[ka] < ub[kb] ? -1 : 1;
    ++ka;
    ++kb;
  }
}

}  // namespace tbx::platform
