// Files and folders with wide paths: existence, folders, listing, the
// read-only attribute, creation time, deletion, appending and atomic writes.
// POSIX: read-only = no owner write bit; creation time = birth time where
// the file system gives it, else modification time.
//
// Every call that opens, writes or deletes asks the fault points first
// (FaultPoint.h), so tests can make any of them fail.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"

namespace tbx::platform {

bool FileExists(const std::wstring& path);
bool DirectoryExists(const std::wstring& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateDirectories(const std::wstring& path);
// Names (not paths) of the regular files in a folder; empty when unreadable.
std::vector<std::wstring> ListFiles(const std::wstring& folder);

bool IsReadOnly(const std::wstring& path);
bool SetReadOnly(const std::wstring& path, bool readOnly);
std::optional<UtcTicks> FileCreationTime(const std::wstring& path);
// Test seam: while a test clock is set (Clock.h), a file that AppendToFile
// or WriteFileAtomically creates in this process reads back that clock's
// time at its creation as its creation time, so moving the test clock ages
// files the way real time would. SetTestFileCreationTime gives (nullopt:
// takes away) such a time for any path. An entry lasts until DeleteFileAt
// deletes the file.
void SetTestFileCreationTime(const std::wstring& path, std::optional<UtcTicks> creation);
bool DeleteFileAt(const std::wstring& path);

// Opens for appending (creating when missing) and writes all bytes in one
// write call. False when the file cannot be opened or the write is short.
bool AppendToFile(const std::wstring& path, std::string_view bytes);
// Whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::wstring& path);
// Who may read a file a call creates. POSIX: 0644 or 0600; Windows: the
// folder's inherited rights either way.
enum class FilePrivacy { Default, OwnerOnly };

// Replaces `path` as one step: the bytes go to a new temporary file beside
// it, which is flushed to the disk and renamed over `path` (and on POSIX
// the folder is flushed, so the rename survives a crash). Readers see the
// whole old file or the whole new one. The one way the component replaces
// a file.
bool WriteFileAtomically(const std::wstring& path, std::string_view bytes,
                         FilePrivacy privacy = FilePrivacy::Default);

// The path as the C library wants it (UTF-8 on POSIX, unchanged on Win32).
std::string NativePathBytes(const std::wstring& path);

}  // namespace tbx::platform
