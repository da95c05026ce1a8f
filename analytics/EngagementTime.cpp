#include "analytics/EngagementTime.h"

#include <cstdint>

#include "platform/Clock.h"

namespace tbx::analytics {
namespace {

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
  using namespace std::chrono;
  const auto day = floor<days>(date);
  const year_month_day ymd{day};
  const hh_mm_ss<DateTimeTicks> tod{date - day};
  // Written into a local buffer, then made the text in one allocation.
  wchar_t text[48];
  wchar_t* out = PutDigits(text, static_cast<int>(ymd.year()), 4);
  *out++ = L'-';
  out = PutDigits(out, static_cast<unsigned>(ymd.month()), 2);
  *out++ = L'-';
  out = PutDigits(out, static_cast<unsigned>(ymd.day()), 2);
  *out++ = L' ';
  out = PutDigits(out, tod.hours().count(), 2);
  *out++ = L':';
  out = PutDigits(out, tod.minutes().count(), 2);
  *out++ = L':';
  out = PutDigits(out, tod.seconds().count(), 2);
  *out++ = L'.';
  out = PutDigits(out, tod.subseconds().count() / 10'000, 3);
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
  const platform::LocalDateTime now = platform::LocalNow();
  return MakeDateTime(now.year, static_cast<unsigned>(now.month), static_cast<unsigned>(now.day), now.hour,
                      now.minute, now.second, now.fraction);
}

}  // namespace tbx::analytics
