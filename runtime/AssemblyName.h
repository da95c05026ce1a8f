// Assembly display names: "moltravo.net, Version=1.0.0.0, Culture=neutral,
// PublicKeyToken=null" names the assembly whose simple name is
// "moltravo.net".
#pragma once

#include <string>

#include "managed/ManagedString.h"

namespace tbx::runtime {

// The simple name: the text before the first comma, without surrounding
// white space. Every later part must have the form key=value.
//
// Throws FileLoadException for a null name, an empty or blank simple name,
// a later part without '=', or a simple name holding a path separator
// ('\\' or '/'), ':' or a control character. Simple names become file
// names beside other files, so a name can never reach another folder.
// Escapes within names are not supported.
std::wstring SimpleNameOf(const ManagedString& displayName);

// The file name of a path without its last extension (the simple name of
// a module file): ".../moltravo.net.dll" gives "moltravo.net".
std::wstring FileNameWithoutExtension(const std::wstring& path);

}  // namespace tbx::runtime
