// NamedAccountManager: the process's account sign-in state. Internal to the
// component; nothing of it is exported.
//
// ComputeUMN stands apart from the sign-in state: it needs no sign-in, no
// configuration value and no instance.
#pragma once

#include <string>

class NamedAccountManager {
 public:
  // The machine identifier of this user on this machine, as the machine
  // identity provider (MachineIdentity.h) gives it, or the empty string when
  // it has none. Keeps nothing itself; never throws; any thread.
  static std::wstring ComputeUMN();
};
