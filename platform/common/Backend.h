// The few services the shared code of the platform layer asks of the
// backend it is built with. Each backend (posix/, win32/) defines all of
// them; the shared code (common/) defines everything that is the same on
// both, and keeps the test seams, so that both backends honour them alike.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/KnownFolders.h"

namespace tbx::platform::backend {

// The system clock, as 100-ns ticks since 1970-01-01 UTC.
UtcTicks SystemUtcNow();
// The system zone's offset from UTC (local = UTC + offset) at an instant.
int SystemUtcOffsetMinutes(UtcTicks utc);

// The system's own answer for a known folder.
std::optional<std::wstring> SystemKnownFolderPath(KnownFolder folder);
// True exactly when SystemKnownFolderPath(folder) would give `path`.
bool SystemKnownFolderPathIs(KnownFolder folder, const std::wstring& path);
// Its default location (where the backend tells the two apart).
std::optional<std::wstring> SystemKnownFolderDefaultPath(KnownFolder folder);

// Writes a message to the debugger (or wherever the backend sends it).
void SystemDebugOutput(const char* text);

// The system locale's Windows language identifier.
std::uint16_t SystemLanguageId();

// Conversions for code pages other than UTF-8 (65001), which the shared
// code handles itself. Arguments are already checked: `src` holds exactly
// `srcLen` (> 0) units, `dstSize` is 0 (size query) or the buffer's size.
// Result as WideCharToMultiByte / MultiByteToWideChar; on failure 0 with
// the Win32 error code in `error`.
int WideToCodePage(std::uint32_t codePage, std::uint32_t flags, const wchar_t* src, int srcLen,
                   char* dst, int dstSize, std::uint32_t& error);
int CodePageToWide(std::uint32_t codePage, std::uint32_t flags, const char* src, int srcLen,
                   wchar_t* dst, int dstSize, std::uint32_t& error);

// The file system's creation time of a file.
std::optional<UtcTicks> SystemFileCreationTime(const std::wstring& path);

// Points the registry at the test root (nullopt: the real registry again).
// Called by SetRegistryTestRoot, which keeps the folder (RegistryTestRoot).
void RedirectRegistry(const std::optional<std::wstring>& folder);

}  // namespace tbx::platform::backend

namespace tbx::platform::detail {

// Called by a backend right after it created a new file through the
// Files.h operations; while a test clock is set, the file's creation time
// then reads as that clock's time (see Files.h).
void NoteFileCreated(const std::wstring& path);
// Called by a backend after it deleted a file.
void NoteFileDeleted(const std::wstring& path);
// True while a test clock is set.
bool TestClockActive();
// Called by a backend after it changed an environment variable, which may
// be TZ: the offsets the clock kept for the current second are read again.
void NoteEnvironmentChanged();

// True while SetFileInUseForTesting holds the path.
bool FileInUseForTesting(const std::wstring& path);

// One attempt to rename a finished temporary file over its target.
enum class ReplaceOutcome { Replaced, InUse, Failed };
// Repeats `attempt` while it answers InUse, pausing between tries, for
// about a second at most; true once it answers Replaced.
bool ReplaceRetryingWhileInUse(const std::function<ReplaceOutcome()>& attempt);

}  // namespace tbx::platform::detail
