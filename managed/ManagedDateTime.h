// The managed layer's date and time: a local (time-zone-less) calendar date
// and time of day at 100-ns resolution, as a .NET DateTime holds it. Its
// epoch is 1970-01-01 00:00:00 of the same local calendar.
#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace tbx {

using DateTimeTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using ManagedDateTime = std::chrono::local_time<DateTimeTicks>;

// A date and time from its calendar parts (fraction in 100-ns units); the
// parts are not checked.
inline ManagedDateTime MakeDateTime(int year, unsigned month, unsigned day, int hour = 0,
                                    int minute = 0, int second = 0, std::int64_t fraction = 0) {
  using namespace std::chrono;
  const local_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  return ManagedDateTime(date.time_since_epoch()) + hours{hour} + minutes{minute} + seconds{second} +
         DateTimeTicks{fraction};
}

}  // namespace tbx
