// The managed layer's string: text that may be null. Null and empty are
// different values, as with a .NET string reference.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tbx {

using ManagedString = std::optional<std::wstring>;

// Blank: null, empty, or only white-space characters.
bool IsBlank(const ManagedString& text);
bool IsBlank(std::wstring_view text);

// Null for a null pointer, else a copy of the text.
inline ManagedString FromNullable(const wchar_t* text) {
  return text ? ManagedString(std::wstring(text)) : std::nullopt;
}

}  // namespace tbx
