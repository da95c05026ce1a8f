// A scope around work that may log: when the scope ends (normally or by an
// exception) and the number of unsaved day-log entries grew during it,
// every unsaved entry is written (Logger::SaveLog; its result is ignored).
// A scope in which nothing was logged writes nothing, even when entries
// logged earlier are waiting.
#pragma once

#include <cstdint>

namespace Tembrix::Protection::Native {

class LogWatcher {
 public:
  LogWatcher();
  ~LogWatcher();
  LogWatcher(const LogWatcher&) = delete;
  LogWatcher& operator=(const LogWatcher&) = delete;

 private:
  std::int32_t m_nEntryCount;
};

}  // namespace Tembrix::Protection::Native
