// The engagement-time text of analytics events: "yyyy-MM-dd HH:mm:ss.fff",
// for example "2024-03-05 14:07:09.042".
#pragma once

#include <optional>
#include <string>

#include "managed/ManagedDateTime.h"

namespace tbx::analytics {

// Milliseconds are truncated, not rounded. Years outside 0..9999 are
// written with as many digits as they need.
std::wstring FormatEngagementTime(const ManagedDateTime& date);

// Accepts "yyyy-MM-dd HH:mm:ss" optionally followed by "." and one to seven
// fraction digits; the date must exist. Nothing for any other text.
std::optional<ManagedDateTime> ParseEngagementTime(const std::wstring& text);

// The current local date and time of the platform clock.
ManagedDateTime LocalNowDateTime();

}  // namespace tbx::analytics
