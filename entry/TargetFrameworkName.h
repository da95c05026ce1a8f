// The folder name that a target-framework text gives ("net48" for
// ".NETFramework,Version=4.8", "net8.0-windows" for
// ".NETCoreApp,Version=v8.0"), where identity-client libraries built for
// that framework sit beside a library.
#pragma once

#include "managed/ManagedString.h"

namespace tbx::entry {

// Null for a blank text. The version numbers are the runs of decimal digits
// in the text, each taken whole (so version 10.0 gives 10 and 0, and
// ".NETCoreApp,Version=v10.0" names "net10.0-windows", the folder such
// builds are really put in). A text beginning with ".NETFramework" gives
// "net" and the numbers without separators; any other gives "net", the
// numbers joined by full stops, and "-windows".
ManagedString TargetFrameworkFolderName(const ManagedString& targetFramework);

}  // namespace tbx::entry
