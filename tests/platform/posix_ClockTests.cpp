// POSIX only: without a test zone, local time follows the TZ rules, also
// when TZ changes back and forth and someone else reloads the C library's
// zone in between, and within the one second whose offset is kept.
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

TEST(PosixClockTest, KeptOffsetOfASecondFollowsTzAndTheTestZoneAtOnce) {
  test::ScopedTimeZone systemZone(std::nullopt);
  const UtcTicks instant = TicksFromUtcDate(2025, 7, 1, 12, 0, 0) + 1234567;
  // Two texts longer than what is kept of TZ, differing only at the end.
  const std::wstring longPrefix(120, L'a');
  struct Step {
    std::wstring tz;
    int offset;
  };
  const Step steps[] = {
      {L"UTC0", 0},
      {L"EST5", -300},
      {L"CET-1CEST,M3.5.0,M10.5.0/3", 120},
      {L"UTC0", 0},
      {L"<" + longPrefix + L">-3", 180},
      {L"<" + longPrefix + L">-4", 240},
      {L"EST5", -300},
  };
  for (const Step& step : steps) {
    test::ScopedEnvironmentVariable tz(L"TZ", step.tz);
    EXPECT_EQ(ToLocal(instant).utcOffsetMinutes, step.offset) << std::string(step.tz.begin(), step.tz.end());
    EXPECT_EQ(ToLocal(instant).utcOffsetMinutes, step.offset);
    {
      TestTimeZone zone;
      zone.standardOffsetMinutes = 345;
      test::ScopedTimeZone testZone(zone);
      EXPECT_EQ(ToLocal(instant).utcOffsetMinutes, 345);
    }
    EXPECT_EQ(ToLocal(instant).utcOffsetMinutes, step.offset);
  }
}

TEST(PosixClockTest, AZoneChangedBehindTheLayersBackIsSeenFromTheNextSecond) {
  test::ScopedTimeZone systemZone(std::nullopt);
  test::ScopedEnvironmentVariable tz(L"TZ", std::wstring(L"UTC0"));
  const UtcTicks instant = TicksFromUtcDate(2025, 7, 1, 12, 0, 0) + 1234567;
  ASSERT_EQ(ToLocal(instant).utcOffsetMinutes, 0);
  // A host's own setenv: the offset kept for this second still answers
  // within it, and the next second reads the zone again.
  ASSERT_EQ(::setenv("TZ", "EST5", 1), 0);
  EXPECT_EQ(ToLocal(instant + 1).utcOffsetMinutes, 0);
  EXPECT_EQ(ToLocal(instant + kTicksPerSecond).utcOffsetMinutes, -300);
}

}  // namespace
}  // namespace tbx::platform
