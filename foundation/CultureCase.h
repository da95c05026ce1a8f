// Lower- and upper-casing with the case rules of the user's culture (the
// .NET String case mapping that hosts of the managed classes expect): the text up to its
// first null character is mapped; an empty text gives an empty result.
#pragma once

#include <string>

std::wstring ToLower(const std::wstring& wstr);
std::wstring ToUpper(const std::wstring& wstr);
