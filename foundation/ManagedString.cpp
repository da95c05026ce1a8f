#include "managed/ManagedString.h"

#include <cwctype>

namespace tbx {

bool IsBlank(std::wstring_view text) {
  for (wchar_t c : text) {
    // Printable ASCII is never white space; most texts end the scan here.
    if (c > L' ' && c < 0x7F) return false;
    // .NET's white space also covers the Unicode space separators that
    // iswspace leaves out in the C locale.
    const bool space = std::iswspace(static_cast<wint_t>(c)) || c == 0x00A0 || c == 0x1680 ||
                       (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
                       c == 0x205F || c == 0x3000 || c == 0x0085;
    if (!space) return false;
  }
  return true;
}

bool IsBlank(const ManagedString& text) { return !text || IsBlank(std::wstring_view(*text)); }

}  // namespace tbx
