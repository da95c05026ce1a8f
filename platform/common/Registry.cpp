// Registry conveniences that need nothing but the RegistryKey interface,
// the text form of registry strings, the names of registry fault points,
// and the test root the backends redirect the hives to.
#include <mutex>

#include "platform/Registry.h"
#include "platform/Text.h"
#include "platform/common/Backend.h"

namespace tbx::platform {
namespace {

struct TestRoot {
  std::mutex mutex;
  std::optional<std::wstring> folder;
};

TestRoot& Root() {
  // Never destroyed: destructors on the exit list and the about-box
  // loader, which outlives it, may still ask.
  static TestRoot* const root = new TestRoot;
  return *root;
}

}  // namespace

long ReadRegistryValue(const RegistryKey& key, const std::wstring& name, RegValue& out) {
  // The value may change between the size query and the read (another
  // process writing); ask again while it keeps growing.
  long result = kErrorMoreData;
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
  return result;
}

long ReadRegistryValue(Hive hive, const std::wstring& path, const std::wstring& name, RegValue& out) {
  RegistryKey key;
  const long result = key.Open(hive, path, kKeyRead);
  if (result != kErrorSuccess) return result;
  return ReadRegistryValue(key, name, out);
}

std::vector<std::uint8_t> RegistryTextBytes(std::wstring_view text) {
  const std::wstring_view head = text.substr(0, text.find(L'\0'));
  const std::u16string units = ToUtf16(head);
  std::vector<std::uint8_t> bytes;
  bytes.reserve((units.size() + 1) * 2);
  for (const char16_t unit : units) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

std::wstring TextFromRegistryBytes(const std::vector<std::uint8_t>& bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    units.push_back(unit);
  }
  return FromUtf16(units);
}

std::wstring RegistryFaultPath(Hive hive, const std::wstring& path) {
  std::wstring name = hive == Hive::CurrentUser ? L"HKEY_CURRENT_USER" : L"HKEY_LOCAL_MACHINE";
  if (!path.empty()) name += L"\\" + path;
  return name;
}

void SetRegistryTestRoot(const std::optional<std::wstring>& folder) {
  std::lock_guard<std::mutex> lock(Root().mutex);
  backend::RedirectRegistry(folder);
  Root().folder = folder;
}

std::optional<std::wstring> RegistryTestRoot() {
  std::lock_guard<std::mutex> lock(Root().mutex);
  return Root().folder;
}

}  // namespace tbx::platform
