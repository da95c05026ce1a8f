// The numeric code of an action entry of the day log. The caller chooses
// the value; every 32-bit value is accepted and written in decimal, so the
// enumeration names none (use static_cast<LogActionCode>(n)).
//
// Public by being declared in this public header; an enumeration has no
// symbol to export.
#pragma once

#include <cstdint>

namespace Tembrix::Protection::Managed {

enum class LogActionCode : std::int32_t {};

}  // namespace Tembrix::Protection::Managed
