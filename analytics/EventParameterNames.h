// The names of the parameters that a command or measurement event adds to
// the common ones; a start event and its end event carry the same one.
#pragma once

namespace tbx::analytics {

inline constexpr wchar_t kCmdName[] = L"cmd_name";
inline constexpr wchar_t kMeasureTimeName[] = L"measure_time_name";

}  // namespace tbx::analytics
