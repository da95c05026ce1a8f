// The analytics endpoints: fourteen values chosen by two switches, the
// environment (development or production) and the use (internal or
// external).
//
// - Environment: development only when the environment variable
//   "TEMBRIX_TELEMETRY_ENV" is set and equals "dev" exactly (case-
//   sensitive, nothing trimmed); read anew at every look-up.
// - GA4 measurement ids and telemetry gateway addresses (four each) are
//   build settings (cmake/BuildSettings.cmake, TBX_GA4_MEASUREMENT_ID_* and
//   TBX_TELEMETRY_GATEWAY_URL_*).
// - GA4 API secrets (four) and telemetry keys (two, one per environment,
//   shared by both uses) are never compiled in. They are read at every
//   look-up from the local machine's registry, key
//   "Software\Tembrix\License Manager\Telemetry", text values
//     "GA4ApiSecretProductionExternal", "GA4ApiSecretProductionInternal",
//     "GA4ApiSecretDevelopmentExternal", "GA4ApiSecretDevelopmentInternal",
//     "TelemetryKeyProduction", "TelemetryKeyDevelopment";
//   a value that is missing or unreadable counts as the empty text. They are
//   handed to the telemetry client only, never logged or printed.
#pragma once

#include <string>

#include "foundation/SettingsKey.h"

namespace tbx::analytics {

inline constexpr wchar_t kTelemetryEnvVariable[] = L"TEMBRIX_TELEMETRY_ENV";
inline constexpr const wchar_t* kTelemetrySecretsKey = tbx::kTelemetrySettingsKey;

bool IsTelemetryDevEnvironment();

struct EndpointPair {
  std::wstring address;  // measurement id, or gateway address
  std::wstring secret;   // API secret, or telemetry key
};

EndpointPair StoredGA4Credentials(bool internalUse);
EndpointPair StoredTelemetryCredentials(bool internalUse);

}  // namespace tbx::analytics
