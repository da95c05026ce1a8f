// The component's settings key, below HKEY_CURRENT_USER (the day log's
// level, the machine identifier) and HKEY_LOCAL_MACHINE (the telemetry
// credentials, in its "Telemetry" subkey).
#pragma once

// A macro only so that subkeys can be spelt by literal concatenation.
#define TBX_SETTINGS_KEY L"Software\\Tembrix\\License Manager"

namespace tbx {

inline constexpr wchar_t kSettingsKey[] = TBX_SETTINGS_KEY;
inline constexpr wchar_t kTelemetrySettingsKey[] = TBX_SETTINGS_KEY L"\\Telemetry";

}  // namespace tbx
