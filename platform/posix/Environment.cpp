// Environment variables; names and values are UTF-8 in the environment.
#include <cstdlib>

#include "platform/Environment.h"
#include "platform/Text.h"
#include "platform/common/Backend.h"

namespace tbx::platform {

std::optional<std::wstring> GetEnvironmentValue(const std::wstring& name) {
  if (name.empty()) return std::nullopt;
  const char* value = std::getenv(ToUtf8(name).c_str());
  if (value == nullptr) return std::nullopt;
  return FromUtf8(value);
}

void SetEnvironmentValue(const std::wstring& name, const std::optional<std::wstring>& value) {
  if (name.empty() || name.find(L'=') != std::wstring::npos) return;
  if (value) {
    ::setenv(ToUtf8(name).c_str(), ToUtf8(*value).c_str(), 1);
  } else {
    ::unsetenv(ToUtf8(name).c_str());
  }
  detail::NoteEnvironmentChanged();
}

}  // namespace tbx::platform
