// The component's settings key, below HKEY_CURRENT_USER (the day log's
// level, the machine identifier) and HKEY_LOCAL_MACHINE (the telemetry
// credentials, in its "Telemetry" subkey).
#pragma once

namespace tbx {

inline constexpr wchar_t kSettingsKey[] = L"Software\\Tembrix\\License Manager";

}  // namespace tbx
