// Registry: two hives of typed values, shaped after the Win32 registry calls
// so that code written against it reads like the Win32 original. Results are
// Win32 error codes (0 = success).
//
// Win32 backend: RegOpenKeyExW and friends. POSIX backend: one file per hive
// (see posix/RegistryStore.h), key paths and value names compared without
// regard to case, every change written atomically, safe across processes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbx::platform {

enum class Hive { CurrentUser, LocalMachine };

// Win32 value types.
enum RegType : std::uint32_t {
  kRegNone = 0,
  kRegSz = 1,
  kRegExpandSz = 2,
  kRegBinary = 3,
  kRegDword = 4,
  kRegMultiSz = 7,
  kRegQword = 11,
};

// Win32 access masks, as the registry helpers pass them.
enum RegAccess : std::uint32_t {
  kKeyRead = 0x20019,
  kKeyWrite = 0x20006,
  kKeyAllAccess = 0xF003F,
};

// Win32 error codes the registry layer reports.
enum RegError : long {
  kErrorSuccess = 0,
  kErrorFileNotFound = 2,
  kErrorAccessDenied = 5,
  kErrorInvalidHandle = 6,
  kErrorInvalidData = 13,
  kErrorInvalidParameter = 87,
  kErrorBadPathname = 161,     // a key path that starts with a backslash
  kErrorMoreData = 234,
  kErrorNoAccess = 998,        // no data to read although a size was given
  kErrorRegistryCorrupt = 1015,
  kErrorRegistryIoFailed = 1016,
};

// An open key. Closing happens in the destructor (or with Close()).
class RegistryKey {
 public:
  RegistryKey();
  ~RegistryKey();
  RegistryKey(RegistryKey&&) noexcept;
  RegistryKey& operator=(RegistryKey&&) noexcept;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // RegOpenKeyExW: opens an existing key below the hive (path without a
  // leading backslash, parts separated by backslashes).
  long Open(Hive hive, const std::wstring& path, std::uint32_t access);
  // RegCreateKeyExW: opens the key, creating it and any missing parents.
  long Create(Hive hive, const std::wstring& path, std::uint32_t access);

  // RegQueryValueExW: with data == nullptr only the size is reported.
  // *size is in bytes: in, the buffer's size; out, the value's size. A
  // buffer too small gives kErrorMoreData with *size set to the needed size.
  long QueryValue(const std::wstring& name, std::uint32_t* type, void* data,
                  std::uint32_t* size) const;
  // RegSetValueExW.
  long SetValue(const std::wstring& name, std::uint32_t type, const void* data,
                std::uint32_t size);

  bool IsOpen() const;
  void Close();

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Convenience for tests and settings: read a whole value.
struct RegValue {
  std::uint32_t type = kRegNone;
  std::vector<std::uint8_t> data;
};
// Reads a value of any size: asks for its size, reads it, and asks again
// while another writer makes it grow in between.
long ReadRegistryValue(Hive hive, const std::wstring& path, const std::wstring& name,
                       RegValue& out);
long ReadRegistryValue(const RegistryKey& key, const std::wstring& name, RegValue& out);

// Registry text (REG_SZ and friends) is UTF-16LE on every system, so sizes
// match Windows. The bytes of `text` up to its first null, with one null
// unit after them; and the text of such bytes up to their first null unit
// (or their end; an odd last byte is ignored).
std::vector<std::uint8_t> RegistryTextBytes(std::wstring_view text);
std::wstring TextFromRegistryBytes(const std::vector<std::uint8_t>& bytes);

// The name a registry fault point (FaultPoint.h) gives a key:
// "HKEY_CURRENT_USER\<path>" or "HKEY_LOCAL_MACHINE\<path>".
std::wstring RegistryFaultPath(Hive hive, const std::wstring& path);

// Test seam: keep both hives under `folder` (POSIX: the store files live
// there; Win32: the hives are redirected with RegOverridePredefKey to keys
// private to that folder name). nullopt restores the real registry.
void SetRegistryTestRoot(const std::optional<std::wstring>& folder);
std::optional<std::wstring> RegistryTestRoot();

// The POSIX store's folder: $TEMBRIX_REGISTRY_DIR, else
// $XDG_CONFIG_HOME/tembrix-registry (default ~/.config/tembrix-registry).
std::wstring RegistryStoreFolder();

}  // namespace tbx::platform
