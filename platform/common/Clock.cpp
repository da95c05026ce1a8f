// The clock seam and the calendar arithmetic, shared by both backends: the
// backend gives only the system's time and the system zone's offset; a test
// clock and a test zone, when set, take their place in every backend alike.
//
// Reading the clock takes no lock while no seam is set: flags say whether
// one is, and a generation number counts their changes. The system zone's
// offset is kept per thread for the UTC second it was read in (offsets
// change only on whole seconds) with the generation, which also counts the
// changes of environment variables made through this layer; so within one
// second a reading is neither a zone conversion nor an environment read. A
// zone change made behind the layer's back (a host's own setenv of TZ, a
// new system zone) is seen from the next second on.
#include <atomic>
#include <mutex>

#include "platform/Clock.h"
#include "platform/common/Backend.h"

namespace tbx::platform {
namespace {

struct ClockSeam {
  std::mutex mutex;
  std::optional<UtcTicks> testClock;
  std::optional<TestTimeZone> testZone;
  // Written under the mutex, read without it.
  std::atomic<bool> testClockSet{false};
  std::atomic<bool> testZoneSet{false};
  std::atomic<std::uint64_t> generation{0};
};

ClockSeam& Seam() {
  // Never destroyed: destructors on the exit list and the about-box
  // loader, which outlives it, may still ask.
  static ClockSeam* const seam = new ClockSeam;
  return *seam;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

// H. Hinnant's method, the inverse of DaysFromCivil.
CivilDate DateFromDays(std::int64_t z) {
  CivilDate date;
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (date.month <= 2));
  return date;
}

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Called with the mutex held, after every change of a seam.
void NoteSeamChanged() {
  Seam().testClockSet.store(Seam().testClock.has_value(), std::memory_order_release);
  Seam().testZoneSet.store(Seam().testZone.has_value(), std::memory_order_release);
  Seam().generation.fetch_add(1, std::memory_order_release);
}

// The system zone's offset at the last reading of this thread.
struct ZoneReading {
  bool valid = false;
  std::uint64_t generation = 0;
  std::int64_t second = 0;
  int offset = 0;
};
thread_local ZoneReading t_zoneReading;

int SystemOffsetAt(UtcTicks utc) {
  ZoneReading& last = t_zoneReading;
  const std::uint64_t generation = Seam().generation.load(std::memory_order_acquire);
  const std::int64_t second = FloorDiv(utc, kTicksPerSecond);
  if (last.valid && last.generation == generation && last.second == second) return last.offset;
  last.offset = backend::SystemUtcOffsetMinutes(utc);
  last.valid = true;
  last.generation = generation;
  last.second = second;
  return last.offset;
}

int OffsetAt(UtcTicks utc) {
  if (Seam().testZoneSet.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(Seam().mutex);
    if (const std::optional<TestTimeZone>& zone = Seam().testZone)
      return (utc >= zone->dstStart && utc < zone->dstEnd) ? zone->dstOffsetMinutes : zone->standardOffsetMinutes;
  }
  return SystemOffsetAt(utc);
}

}  // namespace

UtcTicks UtcNow() {
  if (Seam().testClockSet.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(Seam().mutex);
    if (Seam().testClock) return *Seam().testClock;
  }
  return backend::SystemUtcNow();
}

int UtcOffsetMinutes(UtcTicks utc) { return OffsetAt(utc); }

LocalDateTime ToLocal(UtcTicks utc) {
  const int offset = OffsetAt(utc);
  LocalDateTime out;
  out.utc = utc;
  out.utcOffsetMinutes = offset;
  const UtcTicks local = utc + static_cast<UtcTicks>(offset) * 60 * kTicksPerSecond;
  const std::int64_t days = FloorDiv(local, kTicksPerDay);
  const UtcTicks inDay = local - days * kTicksPerDay;
  const CivilDate date = DateFromDays(days);
  out.year = date.year;
  out.month = date.month;
  out.day = date.day;
  const std::int64_t seconds = inDay / kTicksPerSecond;
  out.hour = static_cast<int>(seconds / 3600);
  out.minute = static_cast<int>(seconds / 60 % 60);
  out.second = static_cast<int>(seconds % 60);
  out.fraction = static_cast<int>(inDay % kTicksPerSecond);
  out.dayOfWeek = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
  return out;
}

UtcTicks TicksFromUtcDate(int year, int month, int day, int hour, int minute, int second) {
  // Months outside 1-12 carry into the year, so callers can step by month.
  std::int64_t y = year;
  std::int64_t m = month - 1;
  y += FloorDiv(m, 12);
  m -= FloorDiv(m, 12) * 12;
  const std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(m + 1), 1) + (day - 1);
  return days * kTicksPerDay + (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
}

void SetTestClock(UtcTicks utc) {
  std::lock_guard<std::mutex> lock(Seam().mutex);
  Seam().testClock = utc;
  NoteSeamChanged();
}

void AdvanceTestClock(UtcTicks delta) {
  std::lock_guard<std::mutex> lock(Seam().mutex);
  // Advancing the real clock means starting a test clock from now.
  if (!Seam().testClock) Seam().testClock = backend::SystemUtcNow();
  *Seam().testClock += delta;
  NoteSeamChanged();
}

void ClearTestClock() {
  std::lock_guard<std::mutex> lock(Seam().mutex);
  Seam().testClock.reset();
  NoteSeamChanged();
}

void SetTestTimeZone(std::optional<TestTimeZone> zone) {
  std::lock_guard<std::mutex> lock(Seam().mutex);
  Seam().testZone = zone;
  NoteSeamChanged();
}

std::optional<UtcTicks> TestClock() {
  std::lock_guard<std::mutex> lock(Seam().mutex);
  return Seam().testClock;
}

std::optional<TestTimeZone> TestZone() {
  std::lock_guard<std::mutex> lock(Seam().mutex);
  return Seam().testZone;
}

namespace detail {
bool TestClockActive() { return Seam().testClockSet.load(std::memory_order_acquire); }
void NoteEnvironmentChanged() { Seam().generation.fetch_add(1, std::memory_order_release); }
}  // namespace detail

}  // namespace tbx::platform
