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
// A lock folder older than thirty seconds is taken for one left by a
// process that died holding it and is removed. A waiter pauses between
// tries and gives up after about five seconds, whatever state the folder is
// in (held by a live process, or stale but impossible to remove): the value
// is read once more and, when still absent, the result is the empty text;
// the next call tries again. An identifier made without the lock could
// differ from the one the lock's holder is making. Only when no lock can
// exist at all (no local application-data folder, or no folder can be
// created there) is the value created without it: still written only when
// absent and read back.
//
// Never throws. When the store cannot be read or written (for instance a
// damaged or unwritable registry store), the result is the empty text, and
// every later call tries again.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "foundation/SettingsKey.h"

namespace tbx::signin {

std::wstring GetMachineIdentifier() noexcept;

// Test seam: how long a caller waits for a lock held by someone else, and
// the age from which a lock folder counts as stale (five and thirty seconds
// when not set).
struct LockTimes {
  std::chrono::milliseconds wait;
  std::chrono::milliseconds staleAfter;
};
void SetLockTimesForTesting(std::optional<LockTimes> times);

// The registry location, for tests and documentation.
inline constexpr const wchar_t* kMachineIdentifierKey = tbx::kSettingsKey;
inline constexpr wchar_t kMachineIdentifierValue[] = L"MachineIdentifier";

}  // namespace tbx::signin
