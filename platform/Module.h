// The file of the module (shared library or executable) that contains an
// address. Win32: GetModuleHandleExW(FROM_ADDRESS) + GetModuleFileNameW.
// POSIX: dladdr. Also dynamic loading of a module from a path.
#pragma once

#include <optional>
#include <string>

namespace tbx::platform {

// Full path of the module holding `address`, or nothing.
std::optional<std::wstring> ModuleFileFromAddress(const void* address);

// Test seam for the component's own module file: when set,
// ComponentModuleFile() answers this path instead of asking the system.
void SetComponentModuleFileOverride(std::optional<std::wstring> path);
std::optional<std::wstring> ComponentModuleFileOverride();
// The component's own module file (the library holding this code), or nothing.
std::optional<std::wstring> ComponentModuleFile();

// LoadLibraryW / dlopen. Returns an opaque handle, or nullptr. Modules stay
// loaded until the process ends.
void* LoadModuleFromPath(const std::wstring& path);
// GetProcAddress / dlsym.
void* FindModuleSymbol(void* module, const char* name);

}  // namespace tbx::platform
