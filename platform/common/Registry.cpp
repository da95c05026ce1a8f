// Registry conveniences that need nothing but the RegistryKey interface.
#include "platform/Registry.h"

namespace tbx::platform {

long ReadRegistryValue(Hive hive, const std::wstring& path, const std::wstring& name, RegValue& out) {
  RegistryKey key;
  long result = key.Open(hive, path, kKeyRead);
  if (result != kErrorSuccess) return result;
  // The value may change between the size query and the read (another
  // process writing); ask again while it keeps growing.
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::uint32_t type = kRegNone;
    std::uint32_t size = 0;
    result = key.QueryValue(name, &type, nullptr, &size);
    if (result != kErrorSuccess) return result;
    std::vector<std::uint8_t> data(size);
    result = key.QueryValue(name, &type, data.empty() ? nullptr : data.data(), &size);
    if (result == kErrorMoreData) continue;
    if (result != kErrorSuccess) return result;
    data.resize(size);
    out.type = type;
    out.data = std::move(data);
    return kErrorSuccess;
  }
  return kErrorMoreData;
}

}  // namespace tbx::platform
