// RegistryKey over the file store of RegistryStore.h. A key handle names
// its hive, its store folder (fixed when it is opened) and its path; every
// query reads the store afresh, so a handle sees what other processes wrote.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/FaultPoint.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "platform/common/Backend.h"
#include "platform/posix/RegistryStore.h"

namespace tbx::platform {
namespace store = registry_store;

namespace {

constexpr std::uint32_t kKeyQueryValue = 0x0001;
constexpr std::uint32_t kKeySetValue = 0x0002;

std::wstring ActiveFolder() {
  if (auto root = RegistryTestRoot()) return *root;
  return RegistryStoreFolder();
}

// The folded path of a key and its ancestors' paths as spelt by the caller.
// The result is what RegOpenKeyExW / RegCreateKeyExW report for such a path.
long ResolvePath(const std::wstring& path, std::wstring& folded, std::vector<std::wstring>& spelt) {
  // Paths are relative to the hive: Windows refuses a leading backslash
  // with its own code, before it looks at anything else.
  if (!path.empty() && path.front() == L'\\') return kErrorBadPathname;
  std::vector<std::wstring> parts;
  if (!store::SplitKeyPath(path, parts)) return kErrorInvalidParameter;
  spelt.clear();
  std::wstring joined;
  for (const std::wstring& part : parts) {
    if (!joined.empty()) joined.push_back(L'\\');
    joined += part;
    spelt.push_back(joined);
  }
  folded = store::Fold(joined);
  return kErrorSuccess;
}

store::StoredValue* FindValue(store::StoredKey& key, const std::wstring& name) {
  const std::wstring folded = store::Fold(name);
  for (store::StoredValue& value : key.values) {
    if (store::Fold(value.name) == folded) return &value;
  }
  return nullptr;
}

}  // namespace

class RegistryKey::Impl {
 public:
  Hive hive = Hive::CurrentUser;
  std::wstring folder;
  std::wstring folded;                // the key's folded path
  std::vector<std::wstring> ancestry;  // each prefix of the path, as given
  std::uint32_t access = 0;

  bool Faulted(FaultOperation operation) const {
    return FaultCovers(FaultTarget::Registry, operation,
                       RegistryFaultPath(hive, ancestry.empty() ? std::wstring() : ancestry.back()));
  }
};

RegistryKey::RegistryKey() = default;
RegistryKey::~RegistryKey() = default;
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&&) noexcept = default;

// What Open and Create share: the key's spelling resolved and its hive read.
static long PrepareKey(Hive hive, const std::wstring& path, std::uint32_t access, bool creating,
                       std::unique_ptr<RegistryKey::Impl>& impl, store::HiveData& data) {
  impl = std::make_unique<RegistryKey::Impl>();
  impl->hive = hive;
  impl->access = access;
  impl->folder = ActiveFolder();
  if (impl->folder.empty()) return kErrorRegistryIoFailed;
  if (const long resolved = ResolvePath(path, impl->folded, impl->ancestry); resolved != kErrorSuccess)
    return resolved;
  if (impl->Faulted(creating ? kFaultWrite : kFaultOpen)) return kErrorAccessDenied;
  return store::LoadHive(impl->folder, hive, data);
}

long RegistryKey::Open(Hive hive, const std::wstring& path, std::uint32_t access) {
  Close();
  std::unique_ptr<Impl> impl;
  store::HiveData data;
  if (const long prepared = PrepareKey(hive, path, access, false, impl, data); prepared != kErrorSuccess)
    return prepared;
  if (data.keys.find(impl->folded) == data.keys.end()) return kErrorFileNotFound;
  impl_ = std::move(impl);
  return kErrorSuccess;
}

long RegistryKey::Create(Hive hive, const std::wstring& path, std::uint32_t access) {
  Close();
  std::unique_ptr<Impl> impl;
  store::HiveData data;
  if (const long prepared = PrepareKey(hive, path, access, true, impl, data); prepared != kErrorSuccess)
    return prepared;
  if (data.keys.find(impl->folded) == data.keys.end()) {
    const std::vector<std::wstring>& ancestry = impl->ancestry;
    const long changed = store::ChangeHive(impl->folder, hive, [&](store::HiveData& hiveData, long&) {
      bool added = false;
      for (const std::wstring& spelt : ancestry) {
        const std::wstring folded = store::Fold(spelt);
        if (hiveData.keys.find(folded) != hiveData.keys.end()) continue;
        hiveData.keys[folded].path = spelt;
        added = true;
      }
      return added;  // another process may have made it meanwhile
    });
    if (changed != kErrorSuccess) return changed;
  }
  impl_ = std::move(impl);
  return kErrorSuccess;
}

long RegistryKey::QueryValue(const std::wstring& name, std::uint32_t* type, void* data, std::uint32_t* size) const {
  if (!impl_) return kErrorInvalidHandle;
  if ((impl_->access & kKeyQueryValue) == 0) return kErrorAccessDenied;
  if (data != nullptr && size == nullptr) return kErrorInvalidParameter;
  if (impl_->Faulted(kFaultOpen)) return kErrorAccessDenied;
  store::HiveData hiveData;
  const long loaded = store::LoadHive(impl_->folder, impl_->hive, hiveData);
  if (loaded != kErrorSuccess) return loaded;
  const auto key = hiveData.keys.find(impl_->folded);
  if (key == hiveData.keys.end()) return kErrorFileNotFound;
  const store::StoredValue* value = FindValue(key->second, name);
  if (value == nullptr) return kErrorFileNotFound;
  const auto needed = static_cast<std::uint32_t>(value->data.size());
  if (type != nullptr) *type = value->type;
  if (data == nullptr) {
    if (size != nullptr) *size = needed;
    return kErrorSuccess;
  }
  if (*size < needed) {
    *size = needed;
    return kErrorMoreData;
  }
  if (needed > 0) std::memcpy(data, value->data.data(), needed);
  *size = needed;
  return kErrorSuccess;
}

long RegistryKey::SetValue(const std::wstring& name, std::uint32_t type, const void* data, std::uint32_t size) {
  if (!impl_) return kErrorInvalidHandle;
  if ((impl_->access & kKeySetValue) == 0) return kErrorAccessDenied;
  // Windows probes the caller's buffer and answers a missing one so.
  if (data == nullptr && size > 0) return kErrorNoAccess;
  if (impl_->Faulted(kFaultWrite)) return kErrorAccessDenied;
  store::StoredValue value;
  value.name = name;
  value.type = type;
  if (size > 0) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    value.data.assign(bytes, bytes + size);
  }
  const Impl& impl = *impl_;
  return store::ChangeHive(impl.folder, impl.hive, [&](store::HiveData& hiveData, long& result) {
    auto key = hiveData.keys.find(impl.folded);
    if (key == hiveData.keys.end()) {
      // The store lost the key after we opened it (replaced by hand).
      result = kErrorFileNotFound;
      return false;
    }
    if (store::StoredValue* existing = FindValue(key->second, name)) {
      existing->type = value.type;
      existing->data = std::move(value.data);  // the name keeps its first spelling
    } else {
      key->second.values.push_back(std::move(value));
    }
    return true;
  });
}

bool RegistryKey::IsOpen() const { return impl_ != nullptr; }

void RegistryKey::Close() { impl_.reset(); }

namespace backend {
// The store folder is looked up at every open (ActiveFolder).
void RedirectRegistry(const std::optional<std::wstring>&) {}
}  // namespace backend

std::wstring RegistryStoreFolder() {
  if (const char* dir = std::getenv("TEMBRIX_REGISTRY_DIR"); dir != nullptr && *dir != '\0') return FromUtf8(dir);
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
    return JoinPath(FromUtf8(config), {L"tembrix-registry"});
  std::string home;
  if (const char* variable = std::getenv("HOME"); variable != nullptr && *variable != '\0') {
    home = variable;
  } else {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
      home = found->pw_dir;
    }
  }
  // Without a home there is no store (never a shared folder such as /tmp).
  if (home.empty()) return std::wstring();
  return JoinPath(FromUtf8(home), {L".config", L"tembrix-registry"});
}

}  // namespace tbx::platform
