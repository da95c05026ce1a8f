// System time and zone for the shared clock code (common/Clock.cpp).
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>

#include "platform/common/Backend.h"

namespace tbx::platform::backend {

UtcTicks SystemUtcNow() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now).count();
}

namespace {

// localtime_r need not notice a changed TZ, so the zone is brought up to
// date before each reading. With TZ set, tzset() itself compares TZ with
// the text of the zone the C library holds and reloads only on a change,
// which costs next to nothing; so it is called every time, and the zone is
// right whoever else (localtime, mktime, another tzset) loaded it last.
// With TZ unset, tzset() re-reads the system's zone file on every call,
// most of the cost of reading the local time; it is skipped while the last
// zone loaded here was the system's too (TZ was unset at the last call).
void RefreshZone() {
  static std::mutex mutex;
  static bool systemZoneLoaded = false;
  std::lock_guard<std::mutex> lock(mutex);
  const bool tzSet = std::getenv("TZ") != nullptr;
  if (!tzSet && systemZoneLoaded) return;
  ::tzset();
  systemZoneLoaded = !tzSet;
}

}  // namespace

int SystemUtcOffsetMinutes(UtcTicks utc) {
  std::int64_t seconds = utc / kTicksPerSecond;
  if (utc % kTicksPerSecond < 0) --seconds;
  const auto t = static_cast<std::time_t>(seconds);
  RefreshZone();
  std::tm local{};
  if (::localtime_r(&t, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace tbx::platform::backend
