// Module files and dynamic loading: GetModuleHandleExW from an address
// (without taking a reference) and GetModuleFileNameW; LoadLibraryW and
// GetProcAddress; FreeLibrary, and GetModuleHandleW to ask whether a
// module is still loaded.
#include <windows.h>

#include "platform/Module.h"
#include "platform/win32/Win32Support.h"

namespace tbx::platform {

std::optional<std::wstring> ModuleFileFromAddress(const void* address) {
  if (address == nullptr) return std::nullopt;
  HMODULE module = nullptr;
  if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
    return std::nullopt;
  return win32::GrowingBuffer(
      [module](wchar_t* buffer, DWORD size) { return ::GetModuleFileNameW(module, buffer, size); });
}

void* LoadModuleFromPath(const std::wstring& path) {
  if (path.empty()) return nullptr;
  return static_cast<void*>(::LoadLibraryW(path.c_str()));
}

bool UnloadModule(void* module) {
  return module != nullptr && ::FreeLibrary(static_cast<HMODULE>(module)) != FALSE;
}

bool IsModuleLoaded(const std::wstring& path) {
  return !path.empty() && ::GetModuleHandleW(path.c_str()) != nullptr;
}

void* FindModuleSymbol(void* module, const char* name) {
  if (module == nullptr || name == nullptr) return nullptr;
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(module), name));
}

void* FindModuleExport(void* module, unsigned ordinal, const char* /*name*/) {
  if (module == nullptr || ordinal == 0 || ordinal > 0xFFFF) return nullptr;
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(module), MAKEINTRESOURCEA(ordinal)));
}

}  // namespace tbx::platform
