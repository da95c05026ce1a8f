#include <windows.h>

#include "platform/ModuleLoading.h"
#include "platform/win32/Win32Support.h"

namespace tbx::platform {

std::wstring ModuleFileSuffix() { return L".dll"; }

std::wstring FullPath(const std::wstring& path) {
  if (path.empty()) return path;
  const auto full = win32::GrowingBuffer([&path](wchar_t* buffer, DWORD size) {
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, buffer, nullptr);
    // Too small: the needed size (with the terminator) is at least `size`.
    return length >= size ? size : length;
  });
  return full.value_or(path);
}

std::optional<std::wstring> ModuleFileOfHandle(void* module) {
  if (module == nullptr) return std::nullopt;
  const HMODULE handle = static_cast<HMODULE>(module);
  return win32::GrowingBuffer(
      [handle](wchar_t* buffer, DWORD size) { return ::GetModuleFileNameW(handle, buffer, size); });
}

std::wstring LastModuleLoadError() {
  const DWORD code = ::GetLastError();
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message;
  if (length > 0 && text != nullptr) message.assign(text, length);
  ::LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
    message.pop_back();
  if (message.empty()) message = L"the module could not be loaded (error " + std::to_wstring(code) + L")";
  return message;
}

}  // namespace tbx::platform
