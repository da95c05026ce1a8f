// The registry on Windows: the Win32 registry calls themselves. Results
// are the calls' own error codes.
//
// Test seam: SetRegistryTestRoot redirects HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE of this process (RegOverridePredefKey) onto two keys
// private to the given folder name,
//   HKEY_CURRENT_USER\Software\TembrixTests\<hash of the folder>\CurrentUser
//   HKEY_CURRENT_USER\Software\TembrixTests\<hash of the folder>\LocalMachine
// so a test never reaches the real hives and needs no administrator rights,
// and a second process given the same folder sees the same values. The
// keys are not removed afterwards (the test runs keep them in a throw-away
// Wine prefix).
#include <windows.h>

#include <cstdio>
#include <mutex>

#include "platform/FaultPoint.h"
#include "platform/Registry.h"
#include "platform/common/Backend.h"

namespace tbx::platform {

class RegistryKey::Impl {
 public:
  HKEY key = nullptr;
  std::wstring faultPath;  // the key's name for fault points
};

namespace {

HKEY Root(Hive hive) { return hive == Hive::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

bool Faulted(FaultOperation operation, const std::wstring& faultPath) {
  return FaultCovers(FaultTarget::Registry, operation, faultPath);
}

}  // namespace

RegistryKey::RegistryKey() : impl_(std::make_unique<Impl>()) {}
RegistryKey::~RegistryKey() { Close(); }
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
  if (this != &other) {
    Close();
    impl_ = std::move(other.impl_);
  }
  return *this;
}

long RegistryKey::Open(Hive hive, const std::wstring& path, std::uint32_t access) {
  Close();
  if (!impl_) impl_ = std::make_unique<Impl>();
  const std::wstring faultPath = RegistryFaultPath(hive, path);
  if (Faulted(kFaultOpen, faultPath)) return kErrorAccessDenied;
  HKEY opened = nullptr;
  const LSTATUS result = ::RegOpenKeyExW(Root(hive), path.c_str(), 0, access, &opened);
  if (result == ERROR_SUCCESS) {
    impl_->key = opened;
    impl_->faultPath = faultPath;
  }
  return result;
}

long RegistryKey::Create(Hive hive, const std::wstring& path, std::uint32_t access) {
  Close();
  if (!impl_) impl_ = std::make_unique<Impl>();
  const std::wstring faultPath = RegistryFaultPath(hive, path);
  if (Faulted(kFaultWrite, faultPath)) return kErrorAccessDenied;
  HKEY created = nullptr;
  const LSTATUS result = ::RegCreateKeyExW(Root(hive), path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                           nullptr, &created, nullptr);
  if (result == ERROR_SUCCESS) {
    impl_->key = created;
    impl_->faultPath = faultPath;
  }
  return result;
}

long RegistryKey::QueryValue(const std::wstring& name, std::uint32_t* type, void* data, std::uint32_t* size) const {
  if (!IsOpen()) return kErrorInvalidHandle;
  if (Faulted(kFaultOpen, impl_->faultPath)) return kErrorAccessDenied;
  DWORD valueType = REG_NONE;
  DWORD valueSize = size != nullptr ? *size : 0;
  const LSTATUS result = ::RegQueryValueExW(impl_->key, name.c_str(), nullptr, &valueType,
                                            static_cast<LPBYTE>(data), size != nullptr ? &valueSize : nullptr);
  if (type != nullptr && (result == ERROR_SUCCESS || result == ERROR_MORE_DATA)) *type = valueType;
  if (size != nullptr && (result == ERROR_SUCCESS || result == ERROR_MORE_DATA)) *size = valueSize;
  return result;
}

long RegistryKey::SetValue(const std::wstring& name, std::uint32_t type, const void* data, std::uint32_t size) {
  if (!IsOpen()) return kErrorInvalidHandle;
  if (Faulted(kFaultWrite, impl_->faultPath)) return kErrorAccessDenied;
  return ::RegSetValueExW(impl_->key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
}

bool RegistryKey::IsOpen() const { return impl_ && impl_->key != nullptr; }

void RegistryKey::Close() {
  if (IsOpen()) {
    ::RegCloseKey(impl_->key);
    impl_->key = nullptr;
  }
}

namespace {

struct Redirection {
  std::mutex mutex;
  HKEY currentUser = nullptr;
  HKEY localMachine = nullptr;
};

Redirection& State() {
  static Redirection state;
  return state;
}

// 64-bit FNV-1a of the folder's UTF-16 text: a short key name that is the
// same in every process given the same folder.
std::wstring FolderHash(const std::wstring& folder) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const wchar_t c : folder) {
    const auto unit = static_cast<std::uint16_t>(c);
    for (int shift = 0; shift < 16; shift += 8) {
      hash ^= (unit >> shift) & 0xFFu;
      hash *= 1099511628211ull;
    }
  }
  wchar_t text[17];
  std::swprintf(text, 17, L"%016llx", static_cast<unsigned long long>(hash));
  return text;
}

void RestorePredefinedKeys(Redirection& state) {
  ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
  if (state.currentUser != nullptr) ::RegCloseKey(state.currentUser);
  if (state.localMachine != nullptr) ::RegCloseKey(state.localMachine);
  state.currentUser = nullptr;
  state.localMachine = nullptr;
}

}  // namespace

namespace backend {
void RedirectRegistry(const std::optional<std::wstring>& folder) {
  Redirection& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // The private keys live in the real HKEY_CURRENT_USER: undo any earlier
  // redirection before creating them.
  RestorePredefinedKeys(state);
  if (!folder) return;
  const std::wstring base = L"Software\\TembrixTests\\" + FolderHash(*folder);
  HKEY currentUser = nullptr;
  HKEY localMachine = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, (base + L"\\CurrentUser").c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &currentUser, nullptr) != ERROR_SUCCESS ||
      ::RegCreateKeyExW(HKEY_CURRENT_USER, (base + L"\\LocalMachine").c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &localMachine, nullptr) != ERROR_SUCCESS) {
    if (currentUser != nullptr) ::RegCloseKey(currentUser);
    // A test must never fall through to the real hives.
    std::fputs("SetRegistryTestRoot: cannot create the private registry keys\n", stderr);
    std::abort();
  }
  if (::RegOverridePredefKey(HKEY_CURRENT_USER, currentUser) != ERROR_SUCCESS ||
      ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, localMachine) != ERROR_SUCCESS) {
    std::fputs("SetRegistryTestRoot: cannot redirect the registry hives\n", stderr);
    std::abort();
  }
  state.currentUser = currentUser;
  state.localMachine = localMachine;
}
}  // namespace backend

// There is no store folder on Windows: the values live in the registry.
std::wstring RegistryStoreFolder() { return std::wstring(); }

}  // namespace tbx::platform
