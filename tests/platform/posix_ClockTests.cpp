// POSIX only: without a test zone, local time follows the TZ rules, also
// when TZ changes back and forth and someone else reloads the C library's
// zone in between.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/Clock.h"
#include "tests/support/ScopedOverrides.h"

namespace tbx::platform {
namespace {

struct OffsetCase {
  UtcTicks utc;
  int offset, hour;
};

void ExpectCentralEurope() {
  const OffsetCase cases[] = {
      {TicksFromUtcDate(2025, 3, 30, 0, 59, 59), 60, 1},
      {TicksFromUtcDate(2025, 3, 30, 1, 0, 0), 120, 3},
      {TicksFromUtcDate(2025, 10, 26, 0, 59, 59), 120, 2},
      {TicksFromUtcDate(2025, 10, 26, 1, 0, 0), 60, 2},
  };
  for (const OffsetCase& c : cases) {
    const LocalDateTime local = ToLocal(c.utc);
    EXPECT_EQ(local.utcOffsetMinutes, c.offset);
    EXPECT_EQ(local.hour, c.hour);
  }
}

TEST(PosixClockTest, SystemZoneGivesOffsetsAcrossDaylightSaving) {
  test::ScopedTimeZone systemZone(std::nullopt);
  test::ScopedEnvironmentVariable tz(L"TZ", std::wstring(L"CET-1CEST,M3.5.0,M10.5.0/3"));
  ExpectCentralEurope();
}

TEST(PosixClockTest, ZoneFollowsTzWhenItComesBackToAnEarlierText) {
  test::ScopedTimeZone systemZone(std::nullopt);
  {
    test::ScopedEnvironmentVariable tz(L"TZ", std::wstring(L"CET-1CEST,M3.5.0,M10.5.0/3"));
    ExpectCentralEurope();
  }
  {
    // The C library's zone reloaded behind the clock's back.
    test::ScopedEnvironmentVariable tz(L"TZ", std::wstring(L"UTC0"));
    ::tzset();
  }
  test::ScopedEnvironmentVariable tz(L"TZ", std::wstring(L"CET-1CEST,M3.5.0,M10.5.0/3"));
  ExpectCentralEurope();
}

}  // namespace
}  // namespace tbx::platform
