// POSIX only: without a test zone, local time follows the TZ rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/Clock.h"
#include "platform/Environment.h"

namespace tbx::platform {
namespace {

TEST(PosixClockTest, SystemZoneGivesOffsetsAcrossDaylightSaving) {
  const auto saved = GetEnvironmentValue(L"TZ");
  SetEnvironmentValue(L"TZ", L"CET-1CEST,M3.5.0,M10.5.0/3");
  SetTestTimeZone(std::nullopt);
  struct Case {
    UtcTicks utc;
    int offset, hour;
  };
  const Case cases[] = {
      {TicksFromUtcDate(2025, 3, 30, 0, 59, 59), 60, 1},
      {TicksFromUtcDate(2025, 3, 30, 1, 0, 0), 120, 3},
      {TicksFromUtcDate(2025, 10, 26, 0, 59, 59), 120, 2},
      {TicksFromUtcDate(2025, 10, 26, 1, 0, 0), 60, 2},
  };
  for (const Case& c : cases) {
    const LocalDateTime local = ToLocal(c.utc);
    EXPECT_EQ(local.utcOffsetMinutes, c.offset);
    EXPECT_EQ(local.hour, c.hour);
  }
  SetEnvironmentValue(L"TZ", saved);
  ::tzset();
  SetTestTimeZone(TestTimeZone{});
}

}  // namespace
}  // namespace tbx::platform
