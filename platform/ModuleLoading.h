// What loading modules by path needs beyond Module.h: the platform's module
// file suffix, full paths, the file a loaded module came from, and why a
// load failed.
// Win32: ".dll", GetModuleFileNameW, GetLastError + FormatMessageW.
// POSIX: ".so", dlinfo's link map + realpath, dlerror.
#pragma once

#include <optional>
#include <string>

namespace tbx::platform {

// ".dll" on Windows, ".so" elsewhere.
std::wstring ModuleFileSuffix();

// Full path of the file a handle of LoadModuleFromPath was loaded from.
std::optional<std::wstring> ModuleFileOfHandle(void* module);

// The path made absolute against the current folder (Win32:
// GetFullPathNameW; POSIX: the current folder prefixed to a relative path),
// so that a module is loaded from that file and never searched for.
std::wstring FullPath(const std::wstring& path);

// Why the last LoadModuleFromPath of this thread failed; call it right
// after the failure. Never empty.
std::wstring LastModuleLoadError();

}  // namespace tbx::platform
