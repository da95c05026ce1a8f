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

// What names the system zone, kept by a caller between readings (plain
// data, so it can live in a thread-local without a destructor).
struct SystemZoneKey {
  bool filled = false;  // false: matches nothing
  bool set = false;     // POSIX: TZ is set
  std::uint32_t length = 0;
  char text[96] = {};   // POSIX: TZ's text, when it fits
};
// True when the system zone is still the one `key` names; else false, with
// `key` now naming the current one. POSIX: the TZ text (a TZ too long for
// the key never matches). Win32: the zone has no name here; it always
// matches once filled (a change of the system zone is seen when the
// offset is next read, at the next second).
bool SameSystemZone(SystemZoneKey& key);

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

// True while SetFileInUseForTesting holds the path.
bool FileInUseForTesting(const std::wstring& path);

// One attempt to rename a finished temporary file over its target.
enum class ReplaceOutcome { Replaced, InUse, Failed };
// Repeats `attempt` while it answers InUse, pausing between tries, for
// about a second at most; true once it answers Replaced.
bool ReplaceRetryingWhileInUse(const std::function<ReplaceOutcome()>& attempt);

}  // namespace tbx::platform::detail
