#include "foundation/LogWatcher.h"

#include "foundation/NativeLogger.h"

namespace Tembrix::Protection::Native {

LogWatcher::LogWatcher() : m_nEntryCount(Logger::CountEntries()) {}

// CountEntries and SaveLog catch their own failures, so nothing leaves the
// destructor.
LogWatcher::~LogWatcher() {
  if (Logger::CountEntries() > m_nEntryCount) Logger::SaveLog();
}

}  // namespace Tembrix::Protection::Native
