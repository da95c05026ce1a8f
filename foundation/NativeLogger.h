// Native forwarders to the day log (managed/Logger.h) for the component's
// own native code. Every text argument is taken up to its first null
// character, as a C string would be. Results are the day log's own.
#pragma once

#include <cstdint>
#include <string>

namespace Tembrix::Protection::Native {

// Twins of the managed enumerations, passed through as their integers.
enum class LogVerbosityLevel : std::int32_t {
  Minimal = 0,
  Detailed = 1,
};
enum class LogActionCode : std::int32_t {};

class Logger {
 public:
  Logger() {}

  // Today's file path (folders created when missing); empty when there is
  // none. Throws what the day log throws when the folders cannot be had.
  static std::wstring GenerateLogFilePath();
  static bool CreateLog(const std::wstring& path);
  static bool LogAction(const std::wstring& strMessage, LogActionCode code, LogVerbosityLevel verbosity);
  static bool LogError(const std::wstring& strMessage, LogVerbosityLevel verbosity);
  static bool Assert(bool condition, const std::wstring& strMessage, LogVerbosityLevel verbosity);
  static bool SaveLog();
  static void DeleteOldLogs(std::int32_t nMaxAllowedWeeks);
  static std::int32_t CountErrors();
  static std::int32_t CountEntries();
};

}  // namespace Tembrix::Protection::Native
