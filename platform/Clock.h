// Local time with its UTC offset at 100-ns resolution.
// Win32: GetSystemTimePreciseAsFileTime + time-zone conversion.
// POSIX: std::chrono + localtime_r / tm_gmtoff.
//
// Test seam: a movable clock (SetTestClock / AdvanceTestClock) and a
// time-zone rule (SetTestTimeZone) that both backends honour, so tests can
// cross midnight, step back, and live through 23- and 25-hour days.
#pragma once

#include <cstdint>
#include <optional>

namespace tbx::platform {

// 100-ns ticks since 1970-01-01 00:00:00 UTC.
using UtcTicks = std::int64_t;
constexpr UtcTicks kTicksPerSecond = 10'000'000;
constexpr UtcTicks kTicksPerDay = 86'400 * kTicksPerSecond;

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
  int hour = 0, minute = 0, second = 0;
  int fraction = 0;                     // 100-ns units, 0-9,999,999
  int utcOffsetMinutes = 0;             // local = UTC + offset
  int dayOfWeek = 4;                    // 0 = Sunday
  UtcTicks utc = 0;
};

UtcTicks UtcNow();
// Local broken-down time of a UTC instant, in the current (or test) zone.
LocalDateTime ToLocal(UtcTicks utc);
inline LocalDateTime LocalNow() { return ToLocal(UtcNow()); }
// The current (or test) zone's offset at a UTC instant, in minutes: what
// ToLocal gives as utcOffsetMinutes, without the calendar parts.
int UtcOffsetMinutes(UtcTicks utc);

// The proleptic Gregorian date of a day counted from 1970-01-01 (day 0).
struct CivilDate {
  int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
};
CivilDate DateFromDays(std::int64_t days);

// Converts a UTC instant and a calendar date to ticks (proleptic Gregorian).
UtcTicks TicksFromUtcDate(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0);

// A fixed zone with an optional daylight-saving period [dstStart, dstEnd)
// given as UTC instants, during which the offset is dstOffsetMinutes.
struct TestTimeZone {
  int standardOffsetMinutes = 0;
  int dstOffsetMinutes = 0;
  UtcTicks dstStart = 0;
  UtcTicks dstEnd = 0;
};

void SetTestClock(UtcTicks utc);
void AdvanceTestClock(UtcTicks delta);
void ClearTestClock();
// The test clock's time, or nothing while the real clock runs.
std::optional<UtcTicks> TestClock();
// nullopt: the system's zone.
void SetTestTimeZone(std::optional<TestTimeZone> zone);
std::optional<TestTimeZone> TestZone();

}  // namespace tbx::platform
