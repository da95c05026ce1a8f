// The names of the parameters that a command or measurement event adds to
// the common ones; a start event and its end event carry the same one.
#pragma once

#include <string>

namespace tbx::analytics {

inline const std::wstring kCmdName = L"cmd_name";
inline const std::wstring kMeasureTimeName = L"measure_time_name";

}  // namespace tbx::analytics
