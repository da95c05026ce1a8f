#include "signin/ExpiryText.h"

#include <chrono>
#include <cstdio>
#include <cwchar>

namespace tbx::signin {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::wstring FormatExpiryText(const ManagedDateTimeOffset& expiry) {
  using namespace std::chrono;
  const std::int64_t localSeconds =
      FloorDiv(expiry.utcTicks, kTicksPerSecond) + std::int64_t{expiry.offsetMinutes} * 60;
  const std::int64_t days = FloorDiv(localSeconds, 86'400);
  const std::int64_t secondOfDay = localSeconds - days * 86'400;
  const year_month_day date{sys_days{std::chrono::days{days}}};
  const int offset = expiry.offsetMinutes < 0 ? -expiry.offsetMinutes : expiry.offsetMinutes;
  wchar_t text[64];
  std::swprintf(text, 64, L"%02u/%02u/%04d %02d:%02d:%02d %lc%02d:%02d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<int>(secondOfDay / 3600),
                static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60),
                static_cast<wint_t>(expiry.offsetMinutes < 0 ? L'-' : L'+'), offset / 60, offset % 60);
  return text;
}

std::optional<ManagedDateTimeOffset> ParseExpiryText(const std::wstring& text) {
  using namespace std::chrono;
  // Exactly the written form: fixed widths, fixed separators.
  static constexpr wchar_t kPattern[] = L"nn/nn/nnnn nn:nn:nn snn:nn";
  if (text.size() != std::wcslen(kPattern)) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t p = kPattern[i], c = text[i];
    if (p == L'n' ? (c < L'0' || c > L'9') : p == L's' ? (c != L'+' && c != L'-') : c != p) return std::nullopt;
  }
  const auto number = [&](std::size_t at, std::size_t width) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) value = value * 10 + (text[i] - L'0');
    return value;
  };
  const year_month_day date{year{number(6, 4)}, month{static_cast<unsigned>(number(0, 2))},
                            day{static_cast<unsigned>(number(3, 2))}};
  const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
  const int offsetHours = number(21, 2), offsetMinutes = number(24, 2);
  if (!date.ok() || date.year() < year{1} || hour > 23 || minute > 59 || second > 59 || offsetHours > 14 ||
      offsetMinutes > 59)
    return std::nullopt;
  const int offset = (text[20] == L'-' ? -1 : 1) * (offsetHours * 60 + offsetMinutes);
  const std::int64_t localSeconds = std::int64_t{sys_days{date}.time_since_epoch().count()} * 86'400 +
                                    hour * 3600 + minute * 60 + second;
  return ManagedDateTimeOffset{(localSeconds - std::int64_t{offset} * 60) * kTicksPerSecond, offset};
}

}  // namespace tbx::signin
