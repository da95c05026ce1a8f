#include "signin/NamedAccountManager.h"

#include "signin/MachineIdentity.h"

std::wstring NamedAccountManager::ComputeUMN() { return tbx::signin::GetMachineIdentifier(); }
