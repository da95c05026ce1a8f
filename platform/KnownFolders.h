// Known folders of the shell.
// Win32: SHGetKnownFolderPath / SHGetFolderPathW. POSIX: local data is
// $XDG_DATA_HOME (default ~/.local/share); common data is
// $TEMBRIX_COMMON_APPDATA (default /var/lib); 32-bit common program files is
// $TEMBRIX_COMMON_PROGRAM_FILES_X86 (default /opt). Tests redirect every
// folder with SetKnownFolderOverride.
#pragma once

#include <optional>
#include <string>

namespace tbx::platform {

enum class KnownFolder { LocalAppData, CommonAppData, CommonProgramFilesX86 };

// The folder's full path, or nothing when the system has none to give.
std::optional<std::wstring> GetKnownFolderPath(KnownFolder folder);
// True exactly when GetKnownFolderPath(folder) would give `path`; where it
// can, it answers without building the folder's path (for callers that
// ask often whether a folder they keep has moved).
bool IsKnownFolderPath(KnownFolder folder, const std::wstring& path);
// The folder's default location rather than its current one (Win32:
// SHGetFolderPathW with SHGFP_TYPE_DEFAULT; POSIX: the same as
// GetKnownFolderPath). Overrides apply to both lookups alike.
std::optional<std::wstring> GetKnownFolderDefaultPath(KnownFolder folder);

// Test seam: the folder resolves to `path` until cleared (nullopt = none,
// i.e. the lookup fails). ClearKnownFolderOverrides restores the system.
void SetKnownFolderOverride(KnownFolder folder, std::optional<std::wstring> path);
// Takes one folder's override away (the system answers again).
void ClearKnownFolderOverride(KnownFolder folder);
void ClearKnownFolderOverrides();
// Whether the folder has an override, and which (in `path`).
bool GetKnownFolderOverride(KnownFolder folder, std::optional<std::wstring>& path);

}  // namespace tbx::platform
