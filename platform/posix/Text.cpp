// Code pages other than UTF-8 through iconv ("CP<number>", a few by their
// iconv names), and case mapping with the environment's locale.
//
// Characters a code page cannot represent become its default character '?'
// (one per UTF-16 unit, as on Windows), whether iconv reports them or
// silently leaves them out.
// Bytes that do not decode become '?' too, or fail the conversion with
// ERROR_NO_UNICODE_TRANSLATION under MB_ERR_INVALID_CHARS. In code page
// 1252 the five bytes Windows leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to and from the C1 controls of the same number, as on Windows.
#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/common/Backend.h"

namespace tbx::platform {
namespace {

std::string IconvName(std::uint32_t codePage) {
  switch (codePage) {
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 28591: return "ISO-8859-1";
    case 28592: return "ISO-8859-2";
    case 28593: return "ISO-8859-3";
    case 28594: return "ISO-8859-4";
    case 28595: return "ISO-8859-5";
    case 28596: return "ISO-8859-6";
    case 28597: return "ISO-8859-7";
    case 28598: return "ISO-8859-8";
    case 28599: return "ISO-8859-9";
    case 28603: return "ISO-8859-13";
    case 28605: return "ISO-8859-15";
    case 936: return "GBK";
    case 949: return "UHC";
    case 950: return "BIG5";
    case 54936: return "GB18030";
    default: return "CP" + std::to_string(codePage);
  }
}

bool IsUndefined1252(std::uint32_t value) {
  return value == 0x81 || value == 0x8D || value == 0x8F || value == 0x90 || value == 0x9D;
}

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) ::iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // Converts as much as it can; returns false on a byte sequence it cannot
  // take (EILSEQ / EINVAL), with `in` at the offending unit. The shift
  // state is put back to its start at the end.
  bool Run(char*& in, std::size_t& inLeft, std::string& out) {
    const bool converted = Convert(in, inLeft, out);
    Finish(out);
    return converted;
  }
  // As Run, keeping the shift state for more input.
  bool Convert(char*& in, std::size_t& inLeft, std::string& out) {
    char buffer[4096];
    while (inLeft > 0) {
      char* o = buffer;
      std::size_t oLeft = sizeof buffer;
      const std::size_t r = ::iconv(cd_, &in, &inLeft, &o, &oLeft);
      out.append(buffer, static_cast<std::size_t>(o - buffer));
      if (r == static_cast<std::size_t>(-1)) {
        if (errno == E2BIG) continue;
        return false;
      }
    }
    return true;
  }
  // Ends the output in the initial shift state.
  void Finish(std::string& out) {
    char buffer[64];
    char* o = buffer;
    std::size_t oLeft = sizeof buffer;
    ::iconv(cd_, nullptr, nullptr, &o, &oLeft);
    out.append(buffer, static_cast<std::size_t>(o - buffer));
  }
  iconv_t cd_;
};

template <typename Unit>
int Deliver(const std::basic_string<Unit>& result, Unit* dst, int dstSize, std::uint32_t& error) {
  if (result.size() > 0x7FFFFFFF) {
    error = kErrorInvalidParameterText;
    return 0;
  }
  const int needed = static_cast<int>(result.size());
  if (dstSize == 0) return needed;
  if (needed > dstSize) {
    error = kErrorInsufficientBuffer;
    return 0;
  }
  std::copy(result.begin(), result.end(), dst);
  return needed;
}

}  // namespace

namespace backend {

int WideToCodePage(std::uint32_t codePage, std::uint32_t /*flags*/, const wchar_t* src, int srcLen, char* dst,
                   int dstSize, std::uint32_t& error) {
  Converter converter(IconvName(codePage).c_str(), "WCHAR_T");
  if (!converter.ok()) {
    error = kErrorInvalidParameterText;
    return 0;
  }
  // One character at a time: the converter does not report every character
  // it cannot map (it leaves the tag characters U+E0000-U+E007F out without
  // a word), so a character that gives no bytes is one it could not hold.
  std::string out;
  for (int i = 0; i < srcLen; ++i) {
    wchar_t unit = src[i];
    char* in = reinterpret_cast<char*>(&unit);
    std::size_t inLeft = sizeof unit;
    const std::size_t before = out.size();
    if (converter.Convert(in, inLeft, out) && out.size() > before) continue;
    out.resize(before);
    const auto value = static_cast<std::uint32_t>(src[i]);
    if (codePage == 1252 && IsUndefined1252(value)) {
      out.push_back(static_cast<char>(value));
    } else {
      // Windows replaces each UTF-16 unit: two defaults for a character
      // beyond the Basic Multilingual Plane.
      out.append(value >= 0x10000 && value <= 0x10FFFF ? 2 : 1, '?');
    }
  }
  converter.Finish(out);
  return Deliver(out, dst, dstSize, error);
}

int CodePageToWide(std::uint32_t codePage, std::uint32_t flags, const char* src, int srcLen, wchar_t* dst,
                   int dstSize, std::uint32_t& error) {
  Converter converter("WCHAR_T", IconvName(codePage).c_str());
  if (!converter.ok()) {
    error = kErrorInvalidParameterText;
    return 0;
  }
  std::string bytes;
  std::vector<char> copy(src, src + srcLen);
  char* in = copy.data();
  std::size_t inLeft = copy.size();
  while (!converter.Run(in, inLeft, bytes)) {
    const auto byte = static_cast<unsigned char>(*in);
    const bool c1 = codePage == 1252 && IsUndefined1252(byte);
    if (!c1 && (flags & kMbErrInvalidChars)) {
      error = kErrorNoUnicodeTranslation;
      return 0;
    }
    const wchar_t replacement = c1 ? static_cast<wchar_t>(byte) : L'?';
    bytes.append(reinterpret_cast<const char*>(&replacement), sizeof replacement);
    ++in;
    --inLeft;
  }
  std::wstring out(bytes.size() / sizeof(wchar_t), L'\0');
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(wchar_t));
  return Deliver(out, dst, dstSize, error);
}

}  // namespace backend

namespace {

// The user's LC_CTYPE locale, made again when the environment names another.
class UserLocale {
 public:
  locale_t Get() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string name;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* value = std::getenv(variable);
      if (value != nullptr && *value != '\0') {
        name = value;
        break;
      }
    }
    if (locale_ != nullptr && name == name_) return locale_;
    // The C locale maps ASCII only, but a culture's case mapping (even the
    // invariant one) covers every letter: an unset, "C" or "POSIX" locale
    // maps with C.UTF-8, which is C with full Unicode case tables.
    const bool plainC = name.empty() || name == "C" || name == "POSIX";
    locale_t made = ::newlocale(LC_CTYPE_MASK, plainC ? "C.UTF-8" : name.c_str(), nullptr);
    // An unknown or non-Unicode locale would map no letter above ASCII.
    if (made == nullptr) made = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (made == nullptr) return locale_;
    // The old one is kept: another thread may still be mapping with it.
    retired_.push_back(locale_);
    locale_ = made;
    name_ = name;
    return locale_;
  }

 private:
  std::mutex mutex_;
  std::string name_;
  locale_t locale_ = nullptr;
  std::vector<locale_t> retired_;
};

UserLocale& TheUserLocale() {
  static UserLocale* locale = new UserLocale();  // used until the very end
  return *locale;
}

template <typename Map>
std::wstring MapCase(const std::wstring& text, Map map) {
  locale_t locale = TheUserLocale().Get();
  std::wstring out(text);
  for (wchar_t& c : out) {
    if (locale != nullptr) {
      c = static_cast<wchar_t>(map(static_cast<wint_t>(c), locale));
    }
  }
  return out;
}

}  // namespace

std::wstring CultureToLower(const std::wstring& text) {
  return MapCase(text, [](wint_t c, locale_t l) { return ::towlower_l(c, l); });
}

std::wstring CultureToUpper(const std::wstring& text) {
  return MapCase(text, [](wint_t c, locale_t l) { return ::towupper_l(c, l); });
}

}  // namespace tbx::platform
