// The text form of the tokens' expiry kept by the sign-in state holder:
// "MM/dd/yyyy HH:mm:ss +hh:mm" - the date and time of day in the value's
// own offset, seconds truncated, then the offset from UTC - as .NET writes
// a date-time with offset in the invariant culture. It reads back to the
// same instant, to the second, whatever the process's locale.
#pragma once

#include <optional>
#include <string>

#include "managed/ManagedDateTimeOffset.h"

namespace tbx::signin {

std::wstring FormatExpiryText(const ManagedDateTimeOffset& expiry);
// Nothing for any text that FormatExpiryText would not write (out-of-range
// parts included).
std::optional<ManagedDateTimeOffset> ParseExpiryText(const std::wstring& text);

}  // namespace tbx::signin
