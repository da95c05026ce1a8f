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

// localtime_r need not notice a changed TZ, and tzset() re-reads the zone
// file on every call, which is most of the cost of reading the local time.
// So the zone is reloaded only when the TZ variable's text changes.
void RefreshZoneWhenTzChanged() {
  static std::mutex mutex;
  static std::optional<std::string> lastTz;
  static bool loaded = false;
  const char* tz = std::getenv("TZ");
  std::lock_guard<std::mutex> lock(mutex);
  const std::optional<std::string> current = tz ? std::optional<std::string>(tz) : std::nullopt;
  if (loaded && current == lastTz) return;
  ::tzset();
  lastTz = current;
  loaded = true;
}

}  // namespace

int SystemUtcOffsetMinutes(UtcTicks utc) {
  std::int64_t seconds = utc / kTicksPerSecond;
  if (utc % kTicksPerSecond < 0) --seconds;
  const auto t = static_cast<std::time_t>(seconds);
  RefreshZoneWhenTzChanged();
  std::tm local{};
  if (::localtime_r(&t, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace tbx::platform::backend
