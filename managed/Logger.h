// The day log, as offered to .NET hosts: error and action entries kept in
// memory and written in batches to one UTF-8 text file per local calendar
// day, <local application data>/Tembrix/Licensing/Logs/<year>_<month>_<day>.log
// (no leading zeros, e.g. 2025_3_4.log). Files created more than two weeks
// before a new log is started are deleted.
//
// Line format (CR LF after every line, no byte-order mark):
//   [Error] | 2025-03-04T09:05:07.1250000+01:00 | message
//   [Action] | -7 | 2025-03-04T09:05:07.1250000+01:00 | message
//
// The configured level is read once per process, at the first use of any
// member, from HKEY_CURRENT_USER "Software\Tembrix\License Manager"
// "LogVerbosityLevel" (a DWORD, a QWORD or a text that is a decimal 32-bit
// integer; anything else means 0). An entry whose level is above it is not
// kept, and the call still answers true.
//
// Entries are written only by SaveLog; nothing is written at exit, so
// entries never saved are lost when the process ends.
//
// Threads: every operation takes one process-wide mutex for its whole run
// (including the file write of SaveLog), so several threads may log at once
// and every entry is kept whole and in the order the lock was taken. A
// save that fails keeps its entries for the next save; when the save that
// a change of day triggers fails, the old day's entries are kept aside and
// written to the old day's file by the next successful save.
#pragma once

#include <cstdint>

#include "TembrixExport.h"
#include "LogActionCode.h"
#include "LogVerbosityLevel.h"
#include "ManagedString.h"

namespace Tembrix::Protection::Managed {

class TBX_API Logger {
 public:
  // Keep an error entry stamped with the current local time when
  // `verbosity` is not above the configured level. False only when the
  // entry could not be kept (the log folder cannot be made, no memory...).
  static bool LogError(const tbx::ManagedString& message, LogVerbosityLevel verbosity);
  static bool LogError(const tbx::ManagedString& message);
  // Same for an action entry with its code.
  static bool LogAction(const tbx::ManagedString& message, LogActionCode code,
                        LogVerbosityLevel verbosity);
  static bool LogAction(const tbx::ManagedString& message, LogActionCode code);
  // True when `condition` holds (nothing logged), else LogError's answer.
  static bool Assert(bool condition, const tbx::ManagedString& message, LogVerbosityLevel verbosity);
  static bool Assert(bool condition, const tbx::ManagedString& message);

  // Appends every unsaved entry to its file in one write and empties the
  // list. False when there is no log, no path or nothing to write, or when
  // the write fails (the entries then stay for the next save).
  static bool SaveLog();
  // Starts a new, empty list for `path` (entries not saved yet are
  // dropped) after deleting logs older than two weeks. Always true.
  static bool CreateLog(const tbx::ManagedString& path);
  // Deletes the *.log files of the log folder created more than
  // `maxAllowedWeeks` weeks ago (read-only ones too); creates nothing and
  // reports nothing. A file that cannot be deleted stays.
  static void DeleteOldLogs(std::int32_t maxAllowedWeeks);
  // Today's file path; creates the log folders when missing. Throws when
  // the folders cannot be had.
  static tbx::ManagedString GenerateLogFilePath();
  // Unsaved entries (all, or the error entries only); 0 on failure. Both
  // first make sure a log for today exists (which may handle a change of
  // day), like every call that keeps an entry.
  static std::int32_t CountEntries();
  static std::int32_t CountErrors();

 private:
  Logger() = default;
  static void EnsureLog();
};

}  // namespace Tembrix::Protection::Managed
