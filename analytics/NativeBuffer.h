// The caller-buffer rule shared by the native facades' getters.
#pragma once

#include "managed/ManagedString.h"

namespace tbx::analytics {

// Copies `value` (its text up to the first NUL) with its terminator into
// `buffer` of `length` wide characters. False, buffer untouched: null
// buffer, zero length, null or empty value. False with an empty string in
// the buffer: the text and its terminator do not fit. Otherwise true.
bool CopyToBuffer(const ManagedString& value, wchar_t* buffer, unsigned length);

}  // namespace tbx::analytics
