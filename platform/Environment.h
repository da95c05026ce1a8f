// Environment variables (_wdupenv_s / getenv).
#pragma once

#include <optional>
#include <string>

namespace tbx::platform {

// The variable's value, or nothing when it is not set.
std::optional<std::wstring> GetEnvironmentValue(const std::wstring& name);

// Sets (or, with nullopt, removes) a variable of this process; for tests.
void SetEnvironmentValue(const std::wstring& name, const std::optional<std::wstring>& value);

}  // namespace tbx::platform
