#include "analytics/EngagementTime.h"

#include <cstdint>

#include "platform/Clock.h"

namespace tbx::analytics {
namespace {

// Writes `value` (0-99) as two digits at `out`; returns the end.
wchar_t* PutTwoDigits(wchar_t* out, unsigned value) {
  *out++ = static_cast<wchar_t>(L'0' + value / 10);
  *out++ = static_cast<wchar_t>(L'0' + value % 10);
  return out;
}

// Writes `value` with at least `width` digits at `out`; returns the end.
wchar_t* PutDigits(wchar_t* out, long long value, int width) {
  wchar_t digits[24];
  int n = 0;
  unsigned long long v = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
  do {
    digits[n++] = static_cast<wchar_t>(L'0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (n < width) digits[n++] = L'0';
  if (value < 0) *out++ = L'-';
  while (n > 0) *out++ = digits[--n];
  return out;
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(const std::wstring& text, std::size_t& pos, int count, int& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (int i = 0; i < count; ++i) {
    const wchar_t c = text[pos + i];
    if (c < L'0' || c > L'9') return false;
    value = value * 10 + (c - L'0');
  }
  pos += count;
  return true;
}

bool Expect(const std::wstring& text, std::size_t& pos, wchar_t c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::wstring FormatEngagementTime(const ManagedDateTime& date) {
  // Every event is stamped, so the parts are worked out with plain integer
  // arithmetic rather than through the calendar types.
  const std::int64_t ticks = date.time_since_epoch().count();
  constexpr std::int64_t kTicksPerDay = 864'000'000'000;
  std::int64_t dayNumber = ticks / kTicksPerDay;
  std::int64_t inDay = ticks % kTicksPerDay;
  if (inDay < 0) {
    inDay += kTicksPerDay;
    --dayNumber;
  }
  const platform::CivilDate civil = platform::DateFromDays(dayNumber);
  const auto secondOfDay = static_cast<unsigned>(inDay / 10'000'000);
  const auto millisecond = static_cast<unsigned>(inDay % 10'000'000 / 10'000);
  // Written into a local buffer, then made the text in one allocation.
  wchar_t text[48];
  wchar_t* out = text;
  if (civil.year >= 0 && civil.year <= 9999) {
    out = PutTwoDigits(out, static_cast<unsigned>(civil.year / 100));
    out = PutTwoDigits(out, static_cast<unsigned>(civil.year % 100));
  } else {
    out = PutDigits(out, civil.year, 4);
  }
  *out++ = L'-';
  out = PutTwoDigits(out, static_cast<unsigned>(civil.month));
  *out++ = L'-';
  out = PutTwoDigits(out, static_cast<unsigned>(civil.day));
  *out++ = L' ';
  out = PutTwoDigits(out, secondOfDay / 3600);
  *out++ = L':';
  out = PutTwoDigits(out, secondOfDay / 60 % 60);
  *out++ = L':';
  out = PutTwoDigits(out, secondOfDay % 60);
  *out++ = L'.';
  *out++ = static_cast<wchar_t>(L'0' + millisecond / 100);
  out = PutTwoDigits(out, millisecond % 100);
  return std::wstring(text, out);
}

std::optional<ManagedDateTime> ParseEngagementTime(const std::wstring& text) {
  std::size_t pos = 0;
  int y, mo, d, h, mi, s;
  if (!ReadDigits(text, pos, 4, y) || !Expect(text, pos, L'-') || !ReadDigits(text, pos, 2, mo) ||
      !Expect(text, pos, L'-') || !ReadDigits(text, pos, 2, d) || !Expect(text, pos, L' ') ||
      !ReadDigits(text, pos, 2, h) || !Expect(text, pos, L':') || !ReadDigits(text, pos, 2, mi) ||
      !Expect(text, pos, L':') || !ReadDigits(text, pos, 2, s)) {
    return std::nullopt;
  }
  std::int64_t fraction = 0;
  if (pos < text.size()) {
    if (!Expect(text, pos, L'.')) return std::nullopt;
    int digits = 0;
    while (pos < text.size() && digits < 7 && text[pos] >= L'0' && text[pos] <= L'9') {
      fraction = fraction * 10 + (text[pos++] - L'0');
      ++digits;
    }
    if (digits == 0 || pos != text.size()) return std::nullopt;
    for (; digits < 7; ++digits) fraction *= 10;
  }
  using namespace std::chrono;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return MakeDateTime(y, static_cast<unsigned>(mo), static_cast<unsigned>(d), h, mi, s, fraction);
}

ManagedDateTime LocalNowDateTime() {
  // The local calendar's ticks are the UTC ticks moved by the offset; both
  // count from 1970-01-01 00:00:00.
  const platform::UtcTicks utc = platform::UtcNow();
  const auto offset = static_cast<platform::UtcTicks>(platform::UtcOffsetMinutes(utc));
  return ManagedDateTime(DateTimeTicks(utc + offset * 60 * platform::kTicksPerSecond));
}

}  // namespace tbx::analytics
