// Files on POSIX. Paths are UTF-8 bytes. Read-only is the absence of the
// owner's write bit (setting it clears every write bit, clearing it gives
// the owner's back). Creation time is the birth time (statx) where the file
// system records one, else the modification time.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>

#include "platform/FaultPoint.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/common/Backend.h"
#include "platform/posix/FdIo.h"

namespace tbx::platform {
namespace {

bool StatPath(const std::wstring& path, struct stat& info) {
  return !path.empty() && ::stat(NativePathBytes(path).c_str(), &info) == 0;
}

UtcTicks TicksOf(std::int64_t seconds, std::int64_t nanoseconds) {
  return seconds * kTicksPerSecond + nanoseconds / 100;
}

bool Faulted(FaultOperation operation, const std::wstring& path) {
  return FaultCovers(FaultTarget::File, operation, path);
}

// Flushes a folder's entries (a rename in it) to the disk.
void SyncFolder(const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

std::string NativePathBytes(const std::wstring& path) { return ToUtf8(path); }

bool FileExists(const std::wstring& path) {
  struct stat info {};
  return StatPath(path, info) && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::wstring& path) {
  struct stat info {};
  return StatPath(path, info) && S_ISDIR(info.st_mode);
}

FolderProbe::FolderProbe(const std::wstring& path) : path_(path), native_(NativePathBytes(path)) {}

bool FolderProbe::Exists() const {
  struct stat info {};
  return !path_.empty() && ::stat(native_.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateDirectories(const std::wstring& path) {
  if (path.empty()) return false;
  if (Faulted(kFaultWrite, path)) return DirectoryExists(path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(NativePathBytes(path)), ec);
  return DirectoryExists(path);
}

std::vector<std::wstring> ListFiles(const std::wstring& folder) {
  std::vector<std::wstring> names;
  if (Faulted(kFaultOpen, folder)) return names;
  const std::string base = NativePathBytes(folder);
  DIR* dir = ::opendir(base.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool regular = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat info {};
      regular = ::stat((base + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
    }
    if (regular) names.push_back(FromUtf8(name));
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool IsReadOnly(const std::wstring& path) {
  struct stat info {};
  return StatPath(path, info) && (info.st_mode & S_IWUSR) == 0;
}

bool SetReadOnly(const std::wstring& path, bool readOnly) {
  struct stat info {};
  if (!StatPath(path, info) || Faulted(kFaultWrite, path)) return false;
  const mode_t mode = readOnly ? (info.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH))
                               : (info.st_mode | S_IWUSR);
  return ::chmod(NativePathBytes(path).c_str(), mode & 07777) == 0;
}

bool DeleteFileAt(const std::wstring& path) {
  if (path.empty() || DirectoryExists(path) || detail::FileInUseForTesting(path)) return false;
  // unlink ignores the file's own mode; the read-only attribute protects a
  // file from deletion, so callers see the same answer on every system.
  if (IsReadOnly(path) || Faulted(kFaultDelete, path)) return false;
  if (::unlink(NativePathBytes(path).c_str()) != 0) return false;
  detail::NoteFileDeleted(path);
  return true;
}

bool AppendToFile(const std::wstring& path, std::string_view bytes) {
  if (path.empty() || Faulted(kFaultWrite, path)) return false;
  const std::string native = NativePathBytes(path);
  // O_EXCL first tells whether this call created the file.
  bool created = true;
  int fd = ::open(native.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EEXIST) {
    created = false;
    fd = ::open(native.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  }
  if (fd < 0) return false;
  if (created) detail::NoteFileCreated(path);
  // One write for all bytes: with O_APPEND the whole batch lands at the end
  // together even when other processes append to the same file.
  const bool ok = posix::WriteAll(fd, bytes);
  const bool closed = ::close(fd) == 0;
  return ok && closed;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path, std::size_t maxBytes) {
  if (path.empty() || detail::FileInUseForTesting(path) ||
      Faulted(kFaultOpen, path)) return std::nullopt;
  const int fd = ::open(NativePathBytes(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string content;
  const bool read = posix::ReadAll(fd, content, maxBytes);
  ::close(fd);
  if (!read) return std::nullopt;
  return content;
}

bool WriteFileAtomically(const std::wstring& path, std::string_view bytes, FileAccess access) {
  if (path.empty() || Faulted(kFaultWrite, path)) return false;
  static std::atomic<unsigned> counter{0};
  const std::string native = NativePathBytes(path);
  const bool existed = FileExists(path);
  const std::string temp = native + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
  // The mode is given at creation (a umask can only narrow it), so the data
  // is never readable by others, not even for a moment.
  const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  const bool ok = posix::WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const auto replace = [&] {
    // Only the test seam makes a file "in use" here: POSIX renames over
    // open files.
    if (detail::FileInUseForTesting(path)) return detail::ReplaceOutcome::InUse;
    return ::rename(temp.c_str(), native.c_str()) == 0 ? detail::ReplaceOutcome::Replaced
                                                       : detail::ReplaceOutcome::Failed;
  };
  if (::close(fd) != 0 || !ok || !detail::ReplaceRetryingWhileInUse(replace)) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(native);
  if (!existed) detail::NoteFileCreated(path);
  return true;
}

namespace backend {
std::optional<UtcTicks> SystemFileCreationTime(const std::wstring& path) {
  if (path.empty()) return std::nullopt;
  struct statx info {};
  if (::statx(AT_FDCWD, NativePathBytes(path).c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0)
    return std::nullopt;
  if (info.stx_mask & STATX_BTIME) return TicksOf(info.stx_btime.tv_sec, info.stx_btime.tv_nsec);
  return TicksOf(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
}
}  // namespace backend

}  // namespace tbx::platform
