// The names of the parameters that a command or measurement event adds to
// the common ones; a start event and its end event carry the same one.
// Views of string literals, so their lengths are known without counting.
#pragma once

#include <string_view>

namespace tbx::analytics {

inline constexpr std::wstring_view kCmdName = L"cmd_name";
inline constexpr std::wstring_view kMeasureTimeName = L"measure_time_name";

}  // namespace tbx::analytics
