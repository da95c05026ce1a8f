// The clock seam: frozen and moved test clocks, and test zones with
// daylight-saving periods, through the shared calendar code.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Text.h"

#include "platform/Clock.h"
#include "tests/support/ScopedOverrides.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::platform {
namespace {

class ClockTest : public test::IsolatedTest {};

TEST_F(ClockTest, TestClockIsFrozenAndMoves) {
  EXPECT_EQ(UtcNow(), test::DefaultTestInstant());
  EXPECT_EQ(UtcNow(), UtcNow());
  AdvanceTestClock(kTicksPerDay + 3);
  EXPECT_EQ(UtcNow(), test::DefaultTestInstant() + kTicksPerDay + 3);
  AdvanceTestClock(-2 * kTicksPerDay);  // back in time
  const LocalDateTime local = LocalNow();
  EXPECT_EQ(local.year, 2025);
  EXPECT_EQ(local.month, 3);
  EXPECT_EQ(local.day, 3);
  EXPECT_EQ(local.hour, 10);
  EXPECT_EQ(local.fraction, 3);
  EXPECT_EQ(local.dayOfWeek, 1);  // Monday
  SetTestClock(TicksFromUtcDate(2000, 1, 1));
  EXPECT_EQ(UtcNow(), 946684800LL * kTicksPerSecond);
}

TEST_F(ClockTest, CalendarConversions) {
  struct Case {
    int year, month, day, hour, minute, second;
    std::int64_t unixSeconds;
    int dayOfWeek;
  };
  const Case cases[] = {
      {1970, 1, 1, 0, 0, 0, 0, 4},
      {2024, 2, 29, 23, 59, 59, 1709251199, 4},
      {2025, 3, 4, 10, 0, 0, 1741082400, 2},
      {1969, 12, 31, 23, 0, 0, -3600, 3},
      {2100, 3, 1, 0, 0, 0, 4107542400, 1},
  };
  for (const Case& c : cases) {
    const UtcTicks ticks = TicksFromUtcDate(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(ticks, c.unixSeconds * kTicksPerSecond) << c.year;
    const LocalDateTime local = ToLocal(ticks);
    EXPECT_EQ(local.year, c.year);
    EXPECT_EQ(local.month, c.month);
    EXPECT_EQ(local.day, c.day);
    EXPECT_EQ(local.hour, c.hour);
    EXPECT_EQ(local.minute, c.minute);
    EXPECT_EQ(local.second, c.second);
    EXPECT_EQ(local.dayOfWeek, c.dayOfWeek);
    EXPECT_EQ(local.utcOffsetMinutes, 0);
    EXPECT_EQ(local.utc, ticks);
  }
  EXPECT_EQ(TicksFromUtcDate(2024, 13, 1), TicksFromUtcDate(2025, 1, 1));  // months carry
}

TEST_F(ClockTest, TestZoneWithDaylightSaving) {
  // Central Europe 2025: +1h, +2h from 30 March 01:00 UTC to 26 October 01:00 UTC.
  TestTimeZone zone;
  zone.standardOffsetMinutes = 60;
  zone.dstOffsetMinutes = 120;
  zone.dstStart = TicksFromUtcDate(2025, 3, 30, 1, 0, 0);
  zone.dstEnd = TicksFromUtcDate(2025, 10, 26, 1, 0, 0);
  SetTestTimeZone(zone);
  struct Case {
    UtcTicks utc;
    int offset, day, hour;
  };
  const Case cases[] = {
      {zone.dstStart - 1, 60, 30, 1},   // 01:59:59.9999999 local
      {zone.dstStart, 120, 30, 3},      // the hour from 2 to 3 is skipped
      {zone.dstEnd - 1, 120, 26, 2},
      {zone.dstEnd, 60, 26, 2},         // the hour from 2 to 3 comes twice
      {TicksFromUtcDate(2025, 12, 31, 23, 30), 60, 1, 0},  // next year locally
  };
  for (const Case& c : cases) {
    const LocalDateTime local = ToLocal(c.utc);
    EXPECT_EQ(local.utcOffsetMinutes, c.offset);
    EXPECT_EQ(local.day, c.day);
    EXPECT_EQ(local.hour, c.hour);
  }
  EXPECT_EQ(ToLocal(TicksFromUtcDate(2025, 12, 31, 23, 30)).year, 2026);
  // A zone west of UTC moves the date back.
  SetTestTimeZone(TestTimeZone{-300, -240, 0, 0});
  const LocalDateTime west = ToLocal(TicksFromUtcDate(2025, 3, 4, 2, 0));
  EXPECT_EQ(west.day, 3);
  EXPECT_EQ(west.hour, 21);
  EXPECT_EQ(west.utcOffsetMinutes, -300);
}

TEST_F(ClockTest, ClearedClockRunsInRealTime) {
  test::ScopedTestClock realClock(std::nullopt);
  const UtcTicks first = UtcNow();
  EXPECT_GT(first, TicksFromUtcDate(2020, 1, 1));
  EXPECT_GE(UtcNow(), first);
}

// The system's own zone, whatever it is: within one minute (zone rules
// change only on whole minutes) the offset and the local hour and minute
// stay the same, for instants between whole milliseconds too, and the
// local time is the UTC time moved by the offset. The instants are spread
// over a year, so both sides of a daylight-saving change are seen. Where
// the system takes its zone from TZ, the zones below are tried as well.
TEST(SystemZoneTest, OffsetHoldsThroughoutEveryMinute) {
  test::ScopedTimeZone systemZone(std::nullopt);
  const std::optional<std::wstring> zones[] = {
      std::nullopt,                            // as the system has it
      std::wstring(L"CET-1CEST,M3.5.0,M10.5.0/3"),
      std::wstring(L"<+0545>-5:45"),           // a quarter hour east
      std::wstring(L"<-0930>9:30"),            // half an hour west
  };
  const UtcTicks kMinute = 60 * kTicksPerSecond;
  const UtcTicks within[] = {1, 9'999, 10'001, 123'456, 5'000'001, kMinute - 1};
  for (const auto& zone : zones) {
    std::optional<test::ScopedEnvironmentVariable> tz;
    if (zone) tz.emplace(L"TZ", zone);
    SCOPED_TRACE(zone ? ToUtf8(*zone) : std::string("system zone"));
    for (int day = 0; day < 366; day += 5) {
      const UtcTicks start = TicksFromUtcDate(2025, 1, 1, day % 24, (day * 7) % 60) + day * kTicksPerDay;
      const LocalDateTime whole = ToLocal(start);
      const UtcTicks shift = static_cast<UtcTicks>(whole.utcOffsetMinutes) * kMinute;
      const LocalDateTime expected = [&] {
        test::ScopedTimeZone utc(TestTimeZone{});
        return ToLocal(start + shift);
      }();
      EXPECT_EQ(whole.hour, expected.hour) << day;
      EXPECT_EQ(whole.minute, expected.minute) << day;
      EXPECT_EQ(whole.day, expected.day) << day;
      for (const UtcTicks delta : within) {
        const LocalDateTime inside = ToLocal(start + delta);
        EXPECT_EQ(inside.utcOffsetMinutes, whole.utcOffsetMinutes) << day << " +" << delta;
        EXPECT_EQ(inside.minute, whole.minute) << day << " +" << delta;
        EXPECT_EQ(inside.hour, whole.hour) << day << " +" << delta;
        EXPECT_EQ(inside.second * kTicksPerSecond + inside.fraction, delta) << day;
      }
    }
  }
}

}  // namespace
}  // namespace tbx::platform
