#include "analytics/AnalyticsEndpoints.h"

#include "foundation/RegistryHelpers.h"
#include "platform/Environment.h"
#include "tbx/BuildSettings.h"

namespace tbx::analytics {
namespace {

std::wstring ReadSecret(const wchar_t* valueName) {
  std::wstring value;
  if (!RegUtils::getLMRegValue(kTelemetrySecretsKey, valueName, value)) return std::wstring();
  return value;
}

}  // namespace

bool IsTelemetryDevEnvironment() {
  try {
    const auto value = platform::GetEnvironmentValue(kTelemetryEnvVariable);
    return value && *value == L"dev";
  } catch (...) {
    return false;  // unreadable counts as absent
  }
}

EndpointPair StoredGA4Credentials(bool internalUse) {
  if (IsTelemetryDevEnvironment()) {
    return internalUse ? EndpointPair{TBX_GA4_MEASUREMENT_ID_DEV_INTERNAL, ReadSecret(L"GA4ApiSecretDevelopmentInternal")}
                       : EndpointPair{TBX_GA4_MEASUREMENT_ID_DEV_EXTERNAL, ReadSecret(L"GA4ApiSecretDevelopmentExternal")};
  }
  return internalUse ? EndpointPair{TBX_GA4_MEASUREMENT_ID_PROD_INTERNAL, ReadSecret(L"GA4ApiSecretProductionInternal")}
                     : EndpointPair{TBX_GA4_MEASUREMENT_ID_PROD_EXTERNAL, ReadSecret(L"GA4ApiSecretProductionExternal")};
}

EndpointPair StoredTelemetryCredentials(bool internalUse) {
  if (IsTelemetryDevEnvironment()) {
    return {internalUse ? TBX_TELEMETRY_GATEWAY_URL_DEV_INTERNAL : TBX_TELEMETRY_GATEWAY_URL_DEV_EXTERNAL,
            ReadSecret(L"TelemetryKeyDevelopment")};
  }
  return {internalUse ? TBX_TELEMETRY_GATEWAY_URL_PROD_INTERNAL : TBX_TELEMETRY_GATEWAY_URL_PROD_EXTERNAL,
          ReadSecret(L"TelemetryKeyProduction")};
}

}  // namespace tbx::analytics
