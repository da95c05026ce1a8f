// Files on Windows with wide paths: attributes (GetFileAttributesW /
// SetFileAttributesW, FILE_ATTRIBUTE_READONLY), the creation time
// (GetFileAttributesExW), DeleteFileW, appends through a FILE_APPEND_DATA
// handle with one WriteFile, and atomic writes as a temporary file moved
// over the target with MoveFileExW(MOVEFILE_REPLACE_EXISTING).
//
// Files are opened sharing read, write and delete, so that a reader never
// stops a writer of another process (the day log, for one) and the other
// way round.
#include <windows.h>

#include <algorithm>
#include <atomic>

#include "platform/FaultPoint.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/common/Backend.h"
#include "platform/win32/Win32Support.h"

namespace tbx::platform {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool Faulted(FaultOperation operation, const std::wstring& path) {
  return FaultCovers(FaultTarget::File, operation, path);
}

DWORD Attributes(const std::wstring& path) {
  if (path.empty()) return INVALID_FILE_ATTRIBUTES;
  return ::GetFileAttributesW(path.c_str());
}

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (valid()) ::CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE get() const { return h_; }
  bool Close() {
    const bool ok = ::CloseHandle(h_) != 0;
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE h_;
};

// All bytes in as few WriteFile calls as the 32-bit length allows (one for
// anything below 4 GiB).
bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 0x7FFFFFFFu));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written != chunk) return false;
    bytes.remove_prefix(chunk);
  }
  return true;
}

}  // namespace

namespace backend {
std::optional<UtcTicks> SystemFileCreationTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (path.empty() || !::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return win32::TicksFromFileTime(data.ftCreationTime);
}
}  // namespace backend

// The C library's (and SQLite's) wide-path-free entry points take UTF-8.
std::string NativePathBytes(const std::wstring& path) { return ToUtf8(path); }

bool FileExists(const std::wstring& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirectoryExists(const std::wstring& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FolderProbe::FolderProbe(const std::wstring& path) : path_(path) {}

bool FolderProbe::Exists() const { return DirectoryExists(path_); }

bool CreateDirectories(const std::wstring& path) {
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  if (Faulted(kFaultWrite, path)) return false;
  const std::wstring parent = ParentPath(path);
  // Stops at the root ("C:", "\\server\share" or "\").
  if (!parent.empty() && parent != path && parent.back() != L':') CreateDirectories(parent);
  if (!::CreateDirectoryW(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) return false;
  return DirectoryExists(path);
}

std::vector<std::wstring> ListFiles(const std::wstring& folder) {
  std::vector<std::wstring> names;
  if (folder.empty() || Faulted(kFaultOpen, folder)) return names;
  WIN32_FIND_DATAW found{};
  const std::wstring pattern = JoinPath(folder, {L"*"});
  HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.emplace_back(found.cFileName);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  // Same order on every file system and target.
  std::sort(names.begin(), names.end());
  return names;
}

bool IsReadOnly(const std::wstring& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool SetReadOnly(const std::wstring& path, bool readOnly) {
  const DWORD attributes = Attributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || Faulted(kFaultWrite, path)) return false;
  // Only that one attribute changes; the others are kept.
  const DWORD wanted = readOnly ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~FILE_ATTRIBUTE_READONLY);
  if (wanted == attributes) return true;
  return ::SetFileAttributesW(path.c_str(), wanted) != 0;
}

bool DeleteFileAt(const std::wstring& path) {
  if (path.empty() || DirectoryExists(path) || detail::FileInUseForTesting(path) ||
      Faulted(kFaultDelete, path)) return false;
  if (!::DeleteFileW(path.c_str())) return false;
  detail::NoteFileDeleted(path);
  return true;
}

bool AppendToFile(const std::wstring& path, std::string_view bytes) {
  if (path.empty() || Faulted(kFaultWrite, path)) return false;
  // Append-only (FILE_APPEND_DATA without FILE_WRITE_DATA): every write
  // goes to the end. FILE_READ_DATA is there only so the handle can take
  // the lock below.
  Handle file(::CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_DATA, kShareAll, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  // OPEN_ALWAYS reports an existing file through the last error.
  if (::GetLastError() != ERROR_ALREADY_EXISTS) detail::NoteFileCreated(path);
  // One write for all bytes, so a batch lands at the end in one piece even
  // when other threads or processes append to the same file. Not every
  // implementation of the API finds the end and writes in one step (Wine
  // does not), so appenders also take turns on a lock of one byte far past
  // any real data; it blocks no reader and no other writer.
  OVERLAPPED turn{};
  turn.Offset = 0xFFFFFFFEu;
  turn.OffsetHigh = 0x7FFFFFFFu;
  const bool locked = ::LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &turn) != 0;
  const bool ok = WriteAll(file.get(), bytes);
  if (locked) ::UnlockFileEx(file.get(), 0, 1, 0, &turn);
  const bool closed = file.Close();
  return ok && closed;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path, std::size_t maxBytes) {
  if (path.empty() || detail::FileInUseForTesting(path) ||
      Faulted(kFaultOpen, path)) return std::nullopt;
  Handle file(::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr));
  if (!file.valid()) return std::nullopt;
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    if (got > maxBytes - content.size()) return std::nullopt;
    content.append(buffer, got);
  }
  return content;
}

bool WriteFileAtomically(const std::wstring& path, std::string_view bytes, FileAccess /*access*/) {
  // New files take the folder's inherited rights; the component's folders
  // are the user's own.
  if (path.empty() || Faulted(kFaultWrite, path)) return false;
  static std::atomic<unsigned> counter{0};
  const bool existed = FileExists(path);
  const std::wstring temp = path + L".tmp." + std::to_wstring(::GetCurrentProcessId()) + L"." +
                            std::to_wstring(counter++);
  {
    Handle file(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    const bool ok = WriteAll(file.get(), bytes) && ::FlushFileBuffers(file.get());
    if (!file.Close() || !ok) {
      ::DeleteFileW(temp.c_str());
      return false;
    }
  }
  // A program holding the target open without delete sharing makes the
  // replace fail with a sharing violation (or access denied) until it lets
  // go; such a hold is retried for a while rather than losing the update.
  const auto replace = [&] {
    if (detail::FileInUseForTesting(path)) return detail::ReplaceOutcome::InUse;
    if (::MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return detail::ReplaceOutcome::Replaced;
    const DWORD error = ::GetLastError();
    const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                      (error == ERROR_ACCESS_DENIED && !DirectoryExists(path) && !IsReadOnly(path));
    return held ? detail::ReplaceOutcome::InUse : detail::ReplaceOutcome::Failed;
  };
  if (!detail::ReplaceRetryingWhileInUse(replace)) {
    ::DeleteFileW(temp.c_str());
    return false;
  }
  if (!existed) detail::NoteFileCreated(path);
  return true;
}

}  // namespace tbx::platform
