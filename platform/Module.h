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

// LoadLibraryW / dlopen. Returns an opaque handle, or nullptr. The module
// stays loaded until UnloadModule gives back every reference, or the
// process ends.
void* LoadModuleFromPath(const std::wstring& path);
// FreeLibrary / dlclose: gives back one reference LoadModuleFromPath took.
// The last one unloads the module, which runs its exit list.
bool UnloadModule(void* module);
// Whether a module of that path is loaded in this process; neither loads
// it nor keeps a reference (GetModuleHandleW / dlopen with RTLD_NOLOAD).
bool IsModuleLoaded(const std::wstring& path);
// GetProcAddress / dlsym.
void* FindModuleSymbol(void* module, const char* name);
// An export that has a fixed ordinal where the module format has ordinals:
// Win32: GetProcAddress by `ordinal` (such exports may have no name);
// POSIX: dlsym of `name` (ELF has no ordinals).
void* FindModuleExport(void* module, unsigned ordinal, const char* name);

}  // namespace tbx::platform
