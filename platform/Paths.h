// Path spelling. Sub-paths such as Tembrix / Licensing / Logs are joined
// here, never written with a separator in other code.
#pragma once

#include <initializer_list>
#include <string>

namespace tbx::platform {

// '\\' on Windows, '/' elsewhere.
wchar_t PathSeparator();

// base + separator + each part (no doubled separator when base ends in one).
std::wstring JoinPath(const std::wstring& base, std::initializer_list<std::wstring> parts);

// The folder part of a path (text before the last separator), or empty.
std::wstring ParentPath(const std::wstring& path);
// The text after the last separator.
std::wstring FileNamePart(const std::wstring& path);

}  // namespace tbx::platform
