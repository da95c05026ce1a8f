#include "foundation/NativeLogger.h"

#include "managed/Logger.h"

namespace Tembrix::Protection::Native {
namespace {

namespace Managed = Tembrix::Protection::Managed;

// The characters up to the first null, as the managed string of a C string.
tbx::ManagedString ToManaged(const std::wstring& text) { return std::wstring(text.c_str()); }

Managed::LogVerbosityLevel ToManaged(LogVerbosityLevel level) {
  return static_cast<Managed::LogVerbosityLevel>(static_cast<std::int32_t>(level));
}

}  // namespace

std::wstring Logger::GenerateLogFilePath() {
  const tbx::ManagedString path = Managed::Logger::GenerateLogFilePath();
  return path ? *path : std::wstring();
}

bool Logger::CreateLog(const std::wstring& path) { return Managed::Logger::CreateLog(ToManaged(path)); }

bool Logger::LogAction(const std::wstring& strMessage, LogActionCode code, LogVerbosityLevel verbosity) {
  return Managed::Logger::LogAction(ToManaged(strMessage),
                                    static_cast<Managed::LogActionCode>(static_cast<std::int32_t>(code)),
                                    ToManaged(verbosity));
}

bool Logger::LogError(const std::wstring& strMessage, LogVerbosityLevel verbosity) {
  return Managed::Logger::LogError(ToManaged(strMessage), ToManaged(verbosity));
}

bool Logger::Assert(bool condition, const std::wstring& strMessage, LogVerbosityLevel verbosity) {
  return Managed::Logger::Assert(condition, ToManaged(strMessage), ToManaged(verbosity));
}

bool Logger::SaveLog() { return Managed::Logger::SaveLog(); }

void Logger::DeleteOldLogs(std::int32_t nMaxAllowedWeeks) { Managed::Logger::DeleteOldLogs(nMaxAllowedWeeks); }

std::int32_t Logger::CountErrors() { return Managed::Logger::CountErrors(); }

std::int32_t Logger::CountEntries() { return Managed::Logger::CountEntries(); }

}  // namespace Tembrix::Protection::Native
