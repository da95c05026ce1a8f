// The day log's state and operations (managed/Logger.h, foundation/LoggerInternals.h).
//
// Lock: one std::mutex guards the whole state (entry list, current path,
// entries kept aside, the level). Every public operation holds it from
// start to end, the file write of SaveLog included: a save and an entry
// logged on another thread never overlap, so no entry is written twice or
// lost between formatting and emptying the list, and lines keep the order
// in which the entries were kept. Operations that call one another do so
// through the *Locked functions below, which expect the lock to be held.
// The state object is created on first use and never destroyed, so that
// code running in other objects' destructors at exit can still log.
//
// Entries: an entry never changes once kept, so it is formatted when it is
// kept and only its UTF-8 line (with CR LF) is stored, one batch buffer per
// file with the counts of entries and errors. A save is then one write of
// that buffer; the buffer keeps its capacity for the next batch, so the
// memory held is at most that of the largest batch since the process began.
//
// Paths: today's file path is rebuilt only when the local application-data
// folder or the date changes; the "Logs" folder is still looked at on disk
// by every call that ensures the log.
#include "foundation/LoggerInternals.h"

#include <cstdint>
#include <cwctype>
#include <mutex>
#include <optional>
#include <string>
#include <stdexcept>
#include <vector>

#include "foundation/DotNetInt32.h"
#include "foundation/LogEntry.h"
#include "foundation/SettingsKey.h"
#include "managed/Logger.h"
#include "platform/Files.h"
#include "platform/KnownFolders.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/Text.h"

namespace Tembrix::Protection::Managed {
namespace {

namespace platform = tbx::platform;
// The unsaved entries of one file, in logging order, as the bytes a save
// appends to it.
struct EntryList {
  std::string lines;
  std::size_t entries = 0;
  std::size_t errors = 0;

  bool empty() const { return entries == 0; }
  void clear() {
    lines.clear();
    entries = 0;
    errors = 0;
  }
};

// Entries of an earlier day whose save at the change of day failed; they
// are written to their own day's file by the next save that succeeds.
struct KeptAside {
  std::wstring path;
  EntryList entries;
};

// Today's file path and what it was built from.
struct PathCache {
  std::wstring localAppData;
  std::wstring licensing;
  platform::FolderProbe logs;
  int year = 0, month = 0, day = 0;  // 0: no file path built yet
  std::wstring file;
};

struct LoggerState {
  std::mutex mutex;
  bool levelRead = false;
  std::optional<EntryList> m_entries;
  tbx::ManagedString m_currentLogPath;
  std::int32_t m_currentLogVerbosityLevel = 0;
  std::vector<KeptAside> keptAside;
  PathCache paths;
};

LoggerState& State() {
  static LoggerState* const state = new LoggerState();
  return *state;
}

constexpr wchar_t kLevelValue[] = L"LogVerbosityLevel";
constexpr std::uint64_t kFileTimeOfUnixEpoch = 116444736000000000ULL;
constexpr std::uint64_t kTicksPerWeek = 6048000000000ULL;

std::uint64_t LittleEndian(const std::vector<std::uint8_t>& data, std::size_t bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(data[i]) << (8 * i);
  return value;
}

// The value's text form as .NET's RegistryKey.GetValue(...).ToString()
// gives it: a DWORD is a signed 32-bit number, a QWORD a signed 64-bit one,
// a string its UTF-16 text up to the first null. Other types have none.
std::optional<std::wstring> RegistryValueText(std::uint32_t type, const std::vector<std::uint8_t>& data) {
  switch (type) {
    case platform::kRegDword:
      if (data.size() < 4) return std::nullopt;
      return std::to_wstring(static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(data, 4))));
    case platform::kRegQword:
      if (data.size() < 8) return std::nullopt;
      return std::to_wstring(static_cast<std::int64_t>(LittleEndian(data, 8)));
    case platform::kRegSz:
    case platform::kRegExpandSz:
      return platform::TextFromRegistryBytes(data);
    default:
      return std::nullopt;
  }
}

std::int32_t ReadConfiguredLevel() {
  try {
    platform::RegValue value;
    if (platform::ReadRegistryValue(platform::Hive::CurrentUser, tbx::kSettingsKey, kLevelValue, value) !=
        platform::kErrorSuccess)
      return 0;
    const auto text = RegistryValueText(value.type, value.data);
    std::int32_t level = 0;
    if (text && tbx::TryParseDotNetInt32(*text, level)) return level;
  } catch (...) {
  }
  return 0;
}

// The first use of any operation reads the level; later ones never do.
void EnsureLevelLocked(LoggerState& s) {
  if (s.levelRead) return;
  s.levelRead = true;
  s.m_currentLogVerbosityLevel = ReadConfiguredLevel();
}

std::wstring LicensingFolder(const std::wstring& localAppData) {
  return platform::JoinPath(localAppData, {L"Tembrix", L"Licensing"});
}

// The folders are checked on every call. The common case costs one look
// at the disk: when "Logs" exists, so does "Licensing", its parent. The
// returned path stays valid until the next call.
const std::wstring& GenerateLogFilePathLocked(LoggerState& s, const platform::LocalDateTime& now) {
  PathCache& c = s.paths;
  if (c.localAppData.empty() || !platform::IsKnownFolderPath(platform::KnownFolder::LocalAppData, c.localAppData)) {
    auto localAppData = platform::GetKnownFolderPath(platform::KnownFolder::LocalAppData);
    if (!localAppData) throw std::runtime_error("the local application-data folder is not available");
    if (*localAppData != c.localAppData) {
      c.day = 0;  // the file path is rebuilt below
      c.licensing = LicensingFolder(*localAppData);
      c.logs = platform::FolderProbe(platform::JoinPath(c.licensing, {L"Logs"}));
      c.localAppData = std::move(*localAppData);
    }
  }
  if (!c.logs.Exists()) {
    if (!platform::DirectoryExists(c.licensing) && !platform::CreateDirectories(c.licensing))
      throw std::runtime_error("cannot create the licensing folder");
    if (!c.logs.Exists() && !platform::CreateDirectories(c.logs.Path()))
      throw std::runtime_error("cannot create the log folder");
  }
  if (now.day != c.day || now.month != c.month || now.year != c.year) {
    c.file = platform::JoinPath(c.logs.Path(), {tbx::daylog::LogFileNameFor(now)});
    c.year = now.year;
    c.month = now.month;
    c.day = now.day;
  }
  return c.file;
}

bool HasLogExtension(const std::wstring& name) {
  static constexpr wchar_t kExtension[] = L".log";
  if (name.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (std::towlower(static_cast<wint_t>(name[name.size() - 4 + i])) != static_cast<wint_t>(kExtension[i]))
      return false;
  }
  return true;
}

// The cut-off in file-time ticks (from 1601): `weeks` before now. A cut-off
// before the earliest file time is none at all (nothing is older); a
// negative count puts it ahead of now, however far (every file goes).
std::optional<std::uint64_t> CutOff(std::uint64_t now, std::int32_t weeks) {
  if (weeks >= 0) {
    const auto back = static_cast<std::uint64_t>(weeks);
    if (back > now / kTicksPerWeek) return std::nullopt;
    return now - back * kTicksPerWeek;
  }
  const std::uint64_t ahead = static_cast<std::uint64_t>(-static_cast<std::int64_t>(weeks));
  if (ahead > (UINT64_MAX - now) / kTicksPerWeek) return UINT64_MAX;
  return now + ahead * kTicksPerWeek;
}

// The cut-off is taken from the UTC clock, the same scale as the creation
// times, so the two-week limit does not shift by the zone offset.
void DeleteOldLogsLocked(std::int32_t maxAllowedWeeks) {
  try {
    const auto localAppData = platform::GetKnownFolderPath(platform::KnownFolder::LocalAppData);
    if (!localAppData) return;
    const std::wstring licensing = LicensingFolder(*localAppData);
    if (!platform::DirectoryExists(licensing)) return;
    const std::wstring logs = platform::JoinPath(licensing, {L"Logs"});
    if (!platform::DirectoryExists(logs)) return;

    const std::uint64_t now = static_cast<std::uint64_t>(platform::UtcNow()) + kFileTimeOfUnixEpoch;
    const std::optional<std::uint64_t> cutOff = CutOff(now, maxAllowedWeeks);
    if (!cutOff) return;
    for (const std::wstring& name : platform::ListFiles(logs)) {
      if (!HasLogExtension(name)) continue;
      const std::wstring path = platform::JoinPath(logs, {name});
      const auto created = platform::FileCreationTime(path);
      // A file whose age cannot be read is left alone.
      if (!created) continue;
      if (static_cast<std::uint64_t>(*created) + kFileTimeOfUnixEpoch < *cutOff) {
        if (platform::IsReadOnly(path)) platform::SetReadOnly(path, false);
        platform::DeleteFileAt(path);
      }
    }
  } catch (...) {
  }
}

// An earlier list's buffer is reused for the new, empty list.
void CreateLogLocked(LoggerState& s, const tbx::ManagedString& path) {
  DeleteOldLogsLocked(2);
  if (s.m_entries)
    s.m_entries->clear();
  else
    s.m_entries.emplace();
  s.m_currentLogPath = path;
}

// One write of the whole batch to a file opened for appending, so that the
// lines of two processes logging to the same day's file never interleave
// inside a line.
// (A missing file is not read-only.)
bool WriteBatch(const std::wstring& path, const EntryList& entries) {
  if (platform::IsReadOnly(path)) platform::SetReadOnly(path, false);
  return platform::AppendToFile(path, entries.lines);
}

bool SaveLogLocked(LoggerState& s) {
  if (!s.m_entries || tbx::IsBlank(s.m_currentLogPath)) return false;
  if (s.m_entries->empty() && s.keptAside.empty()) return false;
  try {
    bool allWritten = true;
    for (auto it = s.keptAside.begin(); it != s.keptAside.end();) {
      if (WriteBatch(it->path, it->entries)) {
        it = s.keptAside.erase(it);
      } else {
        allWritten = false;
        ++it;
      }
    }
    if (!s.m_entries->empty()) {
      if (WriteBatch(*s.m_currentLogPath, *s.m_entries))
        s.m_entries->clear();
      else
        allWritten = false;
    }
    return allWritten;
  } catch (...) {
    return false;
  }
}

// `now` is the moment of the call: it names the day, and an entry kept by
// the same call is stamped with it.
void EnsureLogLocked(LoggerState& s, const platform::LocalDateTime& now) {
  const std::wstring& path = GenerateLogFilePathLocked(s, now);
  if (!s.m_entries) {
    CreateLogLocked(s, path);
  } else if (!tbx::IsBlank(s.m_currentLogPath) && *s.m_currentLogPath != path) {
    // A new day: the old day's entries go to the old day's file first. If
    // that save fails they are kept aside rather than dropped.
    if (!SaveLogLocked(s) && !s.m_entries->empty()) {
      // Room first: once the entries are moved out, nothing may throw, or
      // they would be lost while the list still counted them.
      s.keptAside.reserve(s.keptAside.size() + 1);
      s.keptAside.push_back(KeptAside{*s.m_currentLogPath, std::move(*s.m_entries)});
    }
    CreateLogLocked(s, path);
  }
}

// `appendLine` appends the entry's line (without its line end) to a
// string. An entry that cannot be stored whole leaves the list as it was.
template <typename AppendLine>
bool KeepEntry(LogVerbosityLevel verbosity, bool isError, AppendLine appendLine) {
  try {
    LoggerState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLevelLocked(s);
    if (static_cast<std::int32_t>(verbosity) > s.m_currentLogVerbosityLevel) return true;
    const platform::LocalDateTime now = platform::LocalNow();
    EnsureLogLocked(s, now);
    if (!s.m_entries) return false;
    EntryList& list = *s.m_entries;
    const std::size_t size = list.lines.size();
    try {
      appendLine(list.lines, now);
      list.lines.append("\r\n", 2);
    } catch (...) {
      list.lines.resize(size);
      throw;
    }
    ++list.entries;
    if (isError) ++list.errors;
    return true;
  } catch (...) {
    return false;
  }
}

std::int32_t Count(bool errorsOnly) {
  try {
    LoggerState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLevelLocked(s);
    EnsureLogLocked(s, platform::LocalNow());
    std::size_t n = 0;
    const auto counted = [errorsOnly](const EntryList& list) { return errorsOnly ? list.errors : list.entries; };
    for (const auto& aside : s.keptAside) n += counted(aside.entries);
    if (s.m_entries) n += counted(*s.m_entries);
    return static_cast<std::int32_t>(n);
  } catch (...) {
    return 0;
  }
}

}  // namespace

bool Logger::LogError(const tbx::ManagedString& message, LogVerbosityLevel verbosity) {
  return KeepEntry(verbosity, true, [&](std::string& out, const LogTimestamp& now) {
    AppendErrorLineUtf8(out, now, message);
  });
}

bool Logger::LogError(const tbx::ManagedString& message) {
  return LogError(message, LogVerbosityLevel::Minimal);
}

bool Logger::LogAction(const tbx::ManagedString& message, LogActionCode code, LogVerbosityLevel verbosity) {
  return KeepEntry(verbosity, false, [&](std::string& out, const LogTimestamp& now) {
    AppendActionLineUtf8(out, now, message, code);
  });
}

bool Logger::LogAction(const tbx::ManagedString& message, LogActionCode code) {
  return LogAction(message, code, LogVerbosityLevel::Minimal);
}

bool Logger::Assert(bool condition, const tbx::ManagedString& message, LogVerbosityLevel verbosity) {
  // The level is read at the first use of the logger, even by an Assert
  // that logs nothing.
  if (condition) {
    try {
      LoggerState& s = State();
      std::lock_guard<std::mutex> lock(s.mutex);
      EnsureLevelLocked(s);
    } catch (...) {
    }
    return true;
  }
  return LogError(message, verbosity);
}

bool Logger::Assert(bool condition, const tbx::ManagedString& message) {
  return Assert(condition, message, LogVerbosityLevel::Minimal);
}

bool Logger::SaveLog() {
  try {
    LoggerState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLevelLocked(s);
    return SaveLogLocked(s);
  } catch (...) {
    return false;
  }
}

bool Logger::CreateLog(const tbx::ManagedString& path) {
  LoggerState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLevelLocked(s);
  CreateLogLocked(s, path);
  return true;
}

void Logger::DeleteOldLogs(std::int32_t maxAllowedWeeks) {
  try {
    LoggerState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLevelLocked(s);
    DeleteOldLogsLocked(maxAllowedWeeks);
  } catch (...) {
  }
}

tbx::ManagedString Logger::GenerateLogFilePath() {
  LoggerState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLevelLocked(s);
  return GenerateLogFilePathLocked(s, platform::LocalNow());
}

std::int32_t Logger::CountEntries() {
  return Count(false);
}

std::int32_t Logger::CountErrors() {
  return Count(true);
}

void Logger::EnsureLog() {
  LoggerState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLevelLocked(s);
  EnsureLogLocked(s, platform::LocalNow());
}

}  // namespace Tembrix::Protection::Managed

namespace tbx::daylog {

void ResetLoggerForTesting() {
  auto& s = Tembrix::Protection::Managed::State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.levelRead = false;
  s.m_entries.reset();
  s.m_currentLogPath.reset();
  s.m_currentLogVerbosityLevel = 0;
  s.keptAside.clear();
  s.paths = {};
}

std::wstring LogFileNameFor(const platform::LocalDateTime& date) {
  return std::to_wstring(date.year) + L"_" + std::to_wstring(date.month) + L"_" + std::to_wstring(date.day) +
         L".log";
}

}  // namespace tbx::daylog
