#include "foundation/DotNetInt32.h"

namespace tbx {
namespace {
bool IsNumberWhite(wchar_t c) { return c == L' ' || (c >= 0x09 && c <= 0x0D); }
}  // namespace

bool TryParseDotNetInt32(std::wstring_view text, std::int32_t& value) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsNumberWhite(text[begin])) ++begin;
  while (end > begin && IsNumberWhite(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == L'+' || text[begin] == L'-')) {
    negative = text[begin] == L'-';
    ++begin;
  }
  if (begin == end) return false;
  // Accumulate the magnitude in 64 bits; stop as soon as it cannot fit.
  std::int64_t magnitude = 0;
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  for (std::size_t i = begin; i < end; ++i) {
    const wchar_t c = text[i];
    if (c < L'0' || c > L'9') return false;
    magnitude = magnitude * 10 + (c - L'0');
    if (magnitude > limit) return false;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace tbx
