// The .NET rules for reading a 32-bit integer from text (Int32.TryParse
// with NumberStyles.Integer): optional white space (tab, line feed,
// vertical tab, form feed, carriage return, space) around the number, an
// optional leading '+' or '-', then one or more ASCII decimal digits. A
// value outside the 32-bit range fails. The signs are the ones every
// culture the component runs under uses for this style.
#pragma once

#include <cstdint>
#include <string_view>

namespace tbx {

// True and `value` set when the whole text is such a number; on failure
// `value` is left as it was.
bool TryParseDotNetInt32(std::wstring_view text, std::int32_t& value);

}  // namespace tbx
