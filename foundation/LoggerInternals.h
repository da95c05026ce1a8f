// Internals of the day log (managed/Logger.h) that tests need.
//
// The logger's state is process-wide and its configured level is read once
// per process, so a test could otherwise only see the first level and the
// leftovers of earlier tests. ResetLoggerForTesting puts the logger back in
// its process-start state: no entry list, no path, nothing kept aside, and
// the level not yet read (the next use reads "LogVerbosityLevel" again).
// Only tests call it; the component never does.
#pragma once

#include <string>

#include "platform/Clock.h"

namespace tbx::daylog {

void ResetLoggerForTesting();

// The day file's name for a local date: year, month and day in decimal
// without leading zeros, joined by '_', then ".log" (2025_3_4.log).
std::wstring LogFileNameFor(const platform::LocalDateTime& date);

}  // namespace tbx::daylog
