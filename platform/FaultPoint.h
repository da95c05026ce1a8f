// Test seam: fault points. While a fault is set, the platform layer refuses
// the operations it names as the system would refuse them (a Files.h call
// reports failure, a registry call kErrorAccessDenied), on every backend and
// for every user, root included, so tests reach the failure paths that file
// permissions cannot show to an administrator.
//
// A file fault names a path as the Files.h calls are given it and covers
// that path and everything below it. A registry fault names a key as
// "HKEY_CURRENT_USER\<path>" or "HKEY_LOCAL_MACHINE\<path>" (see
// RegistryFaultPath), compared without regard to ASCII case, and covers
// that key and its subkeys.
#pragma once

#include <cstdint>
#include <string>

namespace tbx::platform {

enum FaultOperation : unsigned {
  // Opening to read: ReadWholeFile, ListFiles; RegistryKey::Open, QueryValue.
  kFaultOpen = 1,
  // Creating, writing, replacing, changing attributes: AppendToFile,
  // WriteFileAtomically, CreateDirectories, SetReadOnly; RegistryKey::Create,
  // SetValue.
  kFaultWrite = 2,
  // DeleteFileAt.
  kFaultDelete = 4,
};

enum class FaultTarget { File, Registry };

using FaultId = std::uint64_t;

// Sets a fault until RemoveFault; `operations` is a mask of FaultOperation.
FaultId AddFault(FaultTarget target, std::wstring path, unsigned operations);
void RemoveFault(FaultId id);

// True while a fault covers `operation` on `path`. The platform layer asks
// before each operation; code that reaches files through another library's
// own calls (SQLite's, for one) can ask too.
bool FaultCovers(FaultTarget target, FaultOperation operation, const std::wstring& path);

}  // namespace tbx::platform
