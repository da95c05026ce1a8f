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
  // SYSTEMTIME holds whole milliseconds: the instant is cut down to its
  // millisecond first and the local time compared with that same instant,
  // so the difference is exactly the offset. It is still rounded to the
  // nearest minute, never truncated: a difference a tick short of a whole
  // minute east of UTC would otherwise lose that minute.
  constexpr UtcTicks kTicksPerMillisecond = 10'000;
  constexpr UtcTicks kTicksPerMinute = 60 * kTicksPerSecond;
  const UtcTicks whole = utc - ((utc % kTicksPerMillisecond) + kTicksPerMillisecond) % kTicksPerMillisecond;
  const FILETIME ft = win32::FileTimeFromTicks(whole);
  SYSTEMTIME universal, local;
  FILETIME localFt;
  if (::FileTimeToSystemTime(&ft, &universal) && ::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local) &&
      ::SystemTimeToFileTime(&local, &localFt)) {
    const UtcTicks difference = win32::TicksFromFileTime(localFt) - whole;
    const UtcTicks half = kTicksPerMinute / 2;
    return static_cast<int>(difference >= 0 ? (difference + half) / kTicksPerMinute
                                            : -((half - difference) / kTicksPerMinute));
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
