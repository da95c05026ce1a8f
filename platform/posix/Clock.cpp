// System time and zone for the shared clock code (common/Clock.cpp).
#include <chrono>
#include <ctime>

#include "platform/common/Backend.h"

namespace tbx::platform::backend {

UtcTicks SystemUtcNow() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now).count();
}

int SystemUtcOffsetMinutes(UtcTicks utc) {
  std::int64_t seconds = utc / kTicksPerSecond;
  if (utc % kTicksPerSecond < 0) --seconds;
  const auto t = static_cast<std::time_t>(seconds);
  // tzset picks up a changed TZ; localtime_r alone need not.
  ::tzset();
  std::tm local{};
  if (::localtime_r(&t, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace tbx::platform::backend
