// The expiry text reads back to the same second, and nothing else parses.
#include <gtest/gtest.h>

#include "signin/ExpiryText.h"

namespace tbx::signin {
namespace {

// Checks the writer and the parser of the expiry text against one table, then feeds the parser
// texts it must refuse. Ticks count from 1970 in UTC, ten million to the second, while the offset
// in minutes only moves the date and time that are written.
constexpr std::int64_t kSecond = 10'000'000;

TEST(ExpiryTextTest, WritesTheValuesOwnDateAndOffsetAndReadsItBack) {
  struct Case {
    ManagedDateTimeOffset value;
    const wchar_t* text;
  };
  // An offset of -300 minutes writes tick 0 as 19:00 on the day before. Half a second before 1970
  // becomes 23:59:59, since fractions round down and not towards zero.
  const Case cases[] = {
      {{0, 0}, L"01/01/1970 00:00:00 +00:00"},
      {{0, 90}, L"01/01/1970 01:30:00 +01:30"},
      {{0, -300}, L"12/31/1969 19:00:00 -05:00"},
      {{951'782'400 * kSecond + 5 * kSecond + 9'999'999, 0}, L"02/29/2000 00:00:05 +00:00"},  // fraction dropped
      {{-kSecond / 2, 0}, L"12/31/1969 23:59:59 +00:00"},
      {{4'102'444'799 * kSecond, 840}, L"01/01/2100 13:59:59 +14:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatExpiryText(c.value), c.text);
    const auto back = ParseExpiryText(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(back->offsetMinutes, c.value.offsetMinutes);
    // Division in C++ cuts towards zero, so a negative remainder takes one more second off:
    // -5,000,000 / 10,000,000 is 0, and 0 - 1 gives second -1.
    const std::int64_t floored = c.value.utcTicks / kSecond - (c.value.utcTicks % kSecond < 0);
    EXPECT_EQ(back->utcTicks, floored * kSecond) << c.text;
  }
}

TEST(ExpiryTextTest, RefusesAnythingItWouldNotWrite) {
  // The layout is fixed to the character, so a missing leading zero or a trailing blank is
  // refused. Dates must exist: February 30 fails even in the leap year 2000.
  for (const wchar_t* text : {L"", L"01/01/1970 00:00:00", L"1/01/1970 00:00:00 +00:00", L"02/30/2000 00:00:00 +00:00",
                              L"13/01/2000 00:00:00 +00:00", L"01/01/2000 24:00:00 +00:00", L"01/01/2000 00:60:00 +00:00",
                              L"01/01/2000 00:00:00 +15:00", L"01/01/2000 00:00:00 *00:00", L"01/01/0000 00:00:00 +00:00",
                              L"01/01/2000T00:00:00 +00:00", L"01/01/2000 00:00:00 +00:00 "})
    EXPECT_FALSE(ParseExpiryText(text).has_value()) << text;
}

}  // namespace
}  // namespace tbx::signin
