#include "analytics/NativeBuffer.h"

#include <cwchar>

namespace tbx::analytics {

bool CopyToBuffer(const ManagedString& value, wchar_t* buffer, unsigned length) {
  if (buffer == nullptr || length == 0 || !value) return false;
  // A host reads the value as a zero-terminated string, so it ends at its
  // first NUL; a value that is empty up to there counts as empty.
  const std::wstring& text = *value;
  const std::size_t size = std::wcslen(text.c_str());
  if (size == 0) return false;
  if (size >= length) {
    buffer[0] = L'\0';
    return false;
  }
  std::wmemcpy(buffer, text.c_str(), size);
  buffer[size] = L'\0';
  return true;
}

}  // namespace tbx::analytics
