#include "foundation/RegistryHelpers.h"

#include <cstdint>
#include <vector>

#include "platform/Registry.h"
#include "platform/Text.h"

using tbx::platform::Hive;
using tbx::platform::RegistryKey;

namespace {

constexpr long kSuccess = tbx::platform::kErrorSuccess;
constexpr std::uint32_t kLMBufferChars = 2048;

// Opens the key for writing, creating it with its missing parents when it
// does not open; then writes the value. The key closes with `key`.
int WriteValue(Hive hive, const std::wstring& strPath, const std::wstring& strValueName,
               std::uint32_t type, const void* data, std::uint32_t size) {
  RegistryKey key;
  if (key.Open(hive, strPath, tbx::platform::kKeyWrite) != kSuccess &&
      key.Create(hive, strPath, tbx::platform::kKeyAllAccess) != kSuccess) {
    return 0;
  }
  return key.SetValue(strValueName, type, data, size) == kSuccess ? 1 : 0;
}

int WriteText(Hive hive, const std::wstring& strPath, const std::wstring& strValueName,
              const std::wstring& strValue) {
  const std::vector<std::uint8_t> bytes = tbx::platform::RegistryTextBytes(strValue);
  return WriteValue(hive, strPath, strValueName, tbx::platform::kRegSz, bytes.data(),
                    static_cast<std::uint32_t>(bytes.size()));
}

}  // namespace

int getCURegValue(const std::wstring& strPath, const std::wstring& strValueName, int& intValue) {
  RegistryKey key;
  if (key.Open(Hive::CurrentUser, strPath, tbx::platform::kKeyRead) != kSuccess) return 0;
  std::uint8_t buffer[4] = {0, 0, 0, 0};
  std::uint32_t type = 0;
  std::uint32_t size = sizeof buffer;
  if (key.QueryValue(strValueName, &type, buffer, &size) != kSuccess) return 0;
  intValue = static_cast<int>(static_cast<std::uint32_t>(buffer[0]) |
                              (static_cast<std::uint32_t>(buffer[1]) << 8) |
                              (static_cast<std::uint32_t>(buffer[2]) << 16) |
                              (static_cast<std::uint32_t>(buffer[3]) << 24));
  return 1;
}

int getCURegValue(const std::wstring& strPath, const wchar_t* strValueName,
                  std::wstring& outValue) {
  RegistryKey key;
  if (key.Open(Hive::CurrentUser, strPath, tbx::platform::kKeyRead) != kSuccess) return 0;
  tbx::platform::RegValue value;
  if (tbx::platform::ReadRegistryValue(key, strValueName ? strValueName : L"", value) != kSuccess) return 0;
  outValue = tbx::platform::TextFromRegistryBytes(value.data);
  return 1;
}

int RegUtils::getLMRegValue(const std::wstring& strPath, const std::wstring& strValueName,
                            std::wstring& strValue) {
  RegistryKey key;
  if (key.Open(Hive::LocalMachine, strPath, tbx::platform::kKeyRead) != kSuccess) return 0;
  std::vector<std::uint8_t> buffer(kLMBufferChars * 2, 0);
  std::uint32_t type = 0;
  std::uint32_t size = static_cast<std::uint32_t>(buffer.size());
  if (key.QueryValue(strValueName, &type, buffer.data(), &size) != kSuccess) return 0;
  strValue = tbx::platform::TextFromRegistryBytes(buffer);
  return 1;
}

int setCURegValue(const std::wstring& strPath, const std::wstring& strValueName, int intValue) {
  const auto value = static_cast<std::uint32_t>(intValue);
  const std::uint8_t bytes[4] = {
      static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
      static_cast<std::uint8_t>((value >> 16) & 0xFF), static_cast<std::uint8_t>(value >> 24)};
  return WriteValue(Hive::CurrentUser, strPath, strValueName, tbx::platform::kRegDword, bytes,
                    sizeof bytes);
}

int setCURegValue(const std::wstring& strPath, const std::wstring& strValueName,
                  const std::wstring& strValue) {
  return WriteText(Hive::CurrentUser, strPath, strValueName, strValue);
}

int setLMRegValue(const std::wstring& strPath, const std::wstring& strValueName,
                  const std::wstring& strValue) {
  return WriteText(Hive::LocalMachine, strPath, strValueName, strValue);
}
