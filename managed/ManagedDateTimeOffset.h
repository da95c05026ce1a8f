// The managed layer's date and time with offset, as a .NET DateTimeOffset
// holds it: an instant (100-ns ticks since 1970-01-01 00:00:00 UTC) and the
// offset from UTC in which it was given (local = UTC + offset). Equality
// compares both; IsMinValue, like .NET's comparison, only the instant. The
// minimum value is 0001-01-01 00:00:00 +00:00, what .NET answers for "no
// date".
#pragma once

#include <cstdint>

namespace tbx {

struct ManagedDateTimeOffset {
  static constexpr std::int64_t kMinUtcTicks = -621'355'968'000'000'000;  // 0001-01-01 UTC

  std::int64_t utcTicks = kMinUtcTicks;
  std::int32_t offsetMinutes = 0;

  static constexpr ManagedDateTimeOffset MinValue() { return {}; }
  constexpr bool IsMinValue() const { return utcTicks == kMinUtcTicks; }
  friend constexpr bool operator==(const ManagedDateTimeOffset&, const ManagedDateTimeOffset&) = default;
};

}  // namespace tbx
