// Small helpers the Win32 backend files share (not part of the interface).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Clock.h"

namespace tbx::platform::win32 {

// FILETIME counts 100-ns ticks from 1601-01-01; UtcTicks from 1970-01-01.
constexpr std::int64_t kFileTimeTo1970 = 116'444'736'000'000'000LL;

inline UtcTicks TicksFromFileTime(const FILETIME& ft) {
  const std::uint64_t raw = (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  return static_cast<UtcTicks>(raw) - kFileTimeTo1970;
}

inline FILETIME FileTimeFromTicks(UtcTicks ticks) {
  const auto raw = static_cast<std::uint64_t>(ticks + kFileTimeTo1970);
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(raw & 0xFFFFFFFFu);
  ft.dwHighDateTime = static_cast<DWORD>(raw >> 32);
  return ft;
}

// Calls `fill(buffer, capacity)` (a GetModuleFileNameW-shaped function that
// truncates and returns the capacity when the buffer is too small) with a
// growing buffer; nothing when it fails.
template <typename Fill>
std::optional<std::wstring> GrowingBuffer(Fill fill) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 8; ++attempt) {
    const DWORD length = fill(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::nullopt;
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
  return std::nullopt;
}

}  // namespace tbx::platform::win32
