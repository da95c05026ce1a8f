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

// A folder asked about often (the day log asks at every entry): its path
// is kept in the form the system's call takes (POSIX: the UTF-8 bytes;
// Win32: the wide text itself), so that each question is one system call
// and no conversion. Answers as DirectoryExists(path) does at that moment.
class FolderProbe {
 public:
  FolderProbe() = default;
  explicit FolderProbe(const std::wstring& path);
  const std::wstring& Path() const { return path_; }
  bool Exists() const;

 private:
  std::wstring path_;
  std::string native_;  // POSIX only
};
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
// Whole file, or nothing when it cannot be read or holds more than
// maxBytes (reading stops there, so a huge file costs no more than that).
std::optional<std::string> ReadWholeFile(const std::wstring& path,
                                         std::size_t maxBytes = static_cast<std::size_t>(-1));

// Who may read a file that WriteFileAtomically creates. POSIX: Shared is
// 0644, OwnerOnly 0600 (also when it replaces a file with wider rights).
// Windows: the file takes its folder's access rules either way.
enum class FileAccess { Shared, OwnerOnly };
// Writes a temporary file beside `path` and renames it over `path`, so a
// reader sees the whole old or the whole new file, never a part. While
// another program holds `path` open without letting it be replaced
// (Windows), the rename is retried for about a second; false (the old file
// unchanged, the temporary file removed) when it still fails.
bool WriteFileAtomically(const std::wstring& path, std::string_view bytes,
                         FileAccess access = FileAccess::Shared);

// Test seam: while set, the file counts as held open by another program
// that shares nothing, as Windows would enforce it on both backends:
// ReadWholeFile and DeleteFileAt fail, WriteFileAtomically keeps retrying
// its rename (and fails when the hold outlasts its retries).
void SetFileInUseForTesting(const std::wstring& path, bool inUse);

// The path as the C library wants it (UTF-8 on POSIX, unchanged on Win32).
std::string NativePathBytes(const std::wstring& path);

}  // namespace tbx::platform
