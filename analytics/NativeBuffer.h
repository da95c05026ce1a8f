// The native facades' texts: the caller-buffer rule of their getters, and
// the reading of a pointer that may be null.
#pragma once

#include "managed/ManagedString.h"

namespace tbx::analytics {

// Copies `value` (its text up to the first NUL) with its terminator into
// `buffer` of `length` wide characters. False, buffer untouched: null
// buffer, zero length, null or empty value. False with an empty string in
// the buffer: the text and its terminator do not fit. Otherwise true.
bool CopyToBuffer(const ManagedString& value, wchar_t* buffer, unsigned length);

// Makes `value` what a host would read back after CopyToBuffer into a
// buffer of `length` (its text up to the first NUL), without a buffer.
// False, value untouched, where CopyToBuffer would answer false.
bool KeepAsBuffered(ManagedString& value, unsigned length);

// A native text that may be a null pointer, which stands for an empty text.
ManagedString OrEmpty(const wchar_t* text);

}  // namespace tbx::analytics
