#include "analytics/NativeBuffer.h"

#include <cwchar>

namespace tbx::analytics {

namespace {

// A host reads the value as a zero-terminated string, so it ends at its
// first NUL; a value that is empty up to there counts as empty.
std::size_t HostLength(const std::wstring& text) { return std::wcslen(text.c_str()); }

}  // namespace

bool CopyToBuffer(const ManagedString& value, wchar_t* buffer, unsigned length) {
  if (buffer == nullptr || length == 0 || !value) return false;
  const std::wstring& text = *value;
  const std::size_t size = HostLength(text);
  if (size == 0) return false;
  if (size >= length) {
    buffer[0] = L'\0';
    return false;
  }
  std::wmemcpy(buffer, text.c_str(), size);
  buffer[size] = L'\0';
  return true;
}

bool KeepAsBuffered(ManagedString& value, unsigned length) {
  if (!value) return false;
  const std::size_t size = HostLength(*value);
  if (size == 0 || size >= length) return false;
  value->resize(size);
  return true;
}

ManagedString OrEmpty(const wchar_t* text) { return ManagedString(std::wstring(text ? text : L"")); }

}  // namespace tbx::analytics
