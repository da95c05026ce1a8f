// System time and zone for the shared clock code (common/Clock.cpp):
// GetSystemTimePreciseAsFileTime for the instant, the current time-zone
// rule (SystemTimeToTzSpecificLocalTime, falling back to
// GetTimeZoneInformation's bias) for the offset at an instant.
#include <windows.h>

#include "platform/common/Backend.h"
#include "platform/win32/Win32Support.h"

namespace tbx::platform::backend {

UtcTicks SystemUtcNow() {
  FILETIME now;
  ::GetSystemTimePreciseAsFileTime(&now);
  return win32::TicksFromFileTime(now);
}

int SystemUtcOffsetMinutes(UtcTicks utc) {
  const FILETIME ft = win32::FileTimeFromTicks(utc);
  SYSTEMTIME universal, local;
  FILETIME localFt;
  if (::FileTimeToSystemTime(&ft, &universal) && ::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local) &&
      ::SystemTimeToFileTime(&local, &localFt)) {
    const UtcTicks localTicks = win32::TicksFromFileTime(localFt);
    return static_cast<int>((localTicks - utc) / (60 * kTicksPerSecond));
  }
  // Out of the converter's range: the zone's current bias.
  TIME_ZONE_INFORMATION zone;
  const DWORD which = ::GetTimeZoneInformation(&zone);
  if (which == TIME_ZONE_ID_INVALID) return 0;
  long bias = zone.Bias;
  if (which == TIME_ZONE_ID_DAYLIGHT) bias += zone.DaylightBias;
  if (which == TIME_ZONE_ID_STANDARD) bias += zone.StandardBias;
  return static_cast<int>(-bias);
}

}  // namespace tbx::platform::backend
