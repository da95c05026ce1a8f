// The machine-identity provider: one identifier per user and machine,
// created at random on first use and kept from then on.
//
// Where it is kept: the current user's registry hive, key
// "Software\Tembrix\License Manager", text value "MachineIdentifier". Its
// form: a random (version 4) UUID in lower case, 36 characters, for example
// "3f2b8c1e-9a4d-4e27-b6f0-5d1c2e3a4b5c". A value that is present and not
// empty is used as it stands, whatever its form.
//
// First use across processes: creating the value is guarded by a lock
// shared by all processes of the user, so that two processes starting at
// once end with one identifier: under the lock the value is read again,
// written only when still absent, and read back; every caller returns what
// the store holds. The lock is a folder, "Tembrix.MachineIdentifier.lock",
// in the user's local application-data folder, created exclusively (which
// both file systems do atomically) and removed when the value is settled.
// A waiter gives up after about five seconds; a lock folder older than
// thirty seconds is taken for one left by a process that died holding it
// and is removed. When no lock can be had (no local application-data
// folder, or the wait ran out), the value is created without it: still
// written only when absent and read back.
//
// Never throws. When the store cannot be read or written (for instance a
// damaged or unwritable registry store), the result is the empty text, and
// every later call tries again.
#pragma once

#include <string>

namespace tbx::signin {

std::wstring GetMachineIdentifier() noexcept;

// The registry location, for tests and documentation.
inline constexpr wchar_t kMachineIdentifierKey[] = L"Software\\Tembrix\\License Manager";
inline constexpr wchar_t kMachineIdentifierValue[] = L"MachineIdentifier";

}  // namespace tbx::signin
