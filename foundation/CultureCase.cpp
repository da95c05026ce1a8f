#include "foundation/CultureCase.h"

#include "platform/Text.h"

namespace {

// A managed string built from the wide text stops at its first null.
std::wstring UpToFirstNull(const std::wstring& wstr) { return std::wstring(wstr.c_str()); }

}  // namespace

std::wstring ToLower(const std::wstring& wstr) {
  const std::wstring text = UpToFirstNull(wstr);
  if (text.empty()) return {};
  return tbx::platform::CultureToLower(text);
}

std::wstring ToUpper(const std::wstring& wstr) {
  const std::wstring text = UpToFirstNull(wstr);
  if (text.empty()) return {};
  return tbx::platform::CultureToUpper(text);
}
