#include "runtime/AssemblyName.h"

#include <cwctype>

#include "platform/Paths.h"
#include "runtime/RuntimeExceptions.h"

namespace tbx::runtime {
namespace {

std::wstring Trimmed(const std::wstring& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::iswspace(text[begin])) ++begin;
  while (end > begin && std::iswspace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

[[noreturn]] void Invalid(const std::wstring& displayName) {
  throw FileLoadException(L"The given assembly name '" + displayName + L"' is invalid.");
}

bool IsForbidden(wchar_t c) { return c == L'\\' || c == L'/' || c == L':' || c < 0x20 || c == 0x7F; }

}  // namespace

std::wstring FileNameWithoutExtension(const std::wstring& path) {
  const std::wstring name = platform::FileNamePart(path);
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot);
}

std::wstring SimpleNameOf(const ManagedString& displayName) {
  if (!displayName) throw FileLoadException(L"The given assembly name is null.");
  const std::wstring& text = *displayName;
  const std::size_t comma = text.find(L',');
  const std::wstring simple = Trimmed(text.substr(0, comma));
  if (simple.empty()) Invalid(text);
  for (const wchar_t c : simple) {
    if (IsForbidden(c)) Invalid(text);
  }
  for (std::size_t start = comma; start != std::wstring::npos;) {
    const std::size_t next = text.find(L',', start + 1);
    const std::wstring part = Trimmed(text.substr(start + 1, next == std::wstring::npos ? std::wstring::npos : next - start - 1));
    const std::size_t equals = part.find(L'=');
    if (equals == std::wstring::npos || equals == 0) Invalid(text);
    start = next;
  }
  return simple;
}

}  // namespace tbx::runtime
