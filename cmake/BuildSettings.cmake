# Values that belong to the deployment. They are build settings with harmless
# placeholders; secrets are never among them (they are read at run time).
set(TBX_SETTINGS_HEADER ${PROJECT_BINARY_DIR}/generated/tbx/BuildSettings.h)
# Analytics endpoints: the GA4 measurement ids (12 characters) and the
# telemetry gateway addresses, one per environment (production or
# development, chosen at run time by TEMBRIX_TELEMETRY_ENV) and use
# (external or internal). The GA4 API secrets and telemetry keys are not
# build settings: they are read at run time (analytics/AnalyticsEndpoints.h).
set(TBX_GA4_MEASUREMENT_ID_PROD_EXTERNAL "G-0000000001" CACHE STRING "GA4 measurement id, production, external use")
set(TBX_GA4_MEASUREMENT_ID_PROD_INTERNAL "G-0000000002" CACHE STRING "GA4 measurement id, production, internal use")
set(TBX_GA4_MEASUREMENT_ID_DEV_EXTERNAL "G-0000000003" CACHE STRING "GA4 measurement id, development, external use")
set(TBX_GA4_MEASUREMENT_ID_DEV_INTERNAL "G-0000000004" CACHE STRING "GA4 measurement id, development, internal use")
set(TBX_TELEMETRY_GATEWAY_URL_PROD_EXTERNAL "https://telemetry.invalid/prod/external" CACHE STRING "Telemetry gateway, production, external use")
set(TBX_TELEMETRY_GATEWAY_URL_PROD_INTERNAL "https://telemetry.invalid/prod/internal" CACHE STRING "Telemetry gateway, production, internal use")
set(TBX_TELEMETRY_GATEWAY_URL_DEV_EXTERNAL "https://telemetry.invalid/dev/external" CACHE STRING "Telemetry gateway, development, external use")
set(TBX_TELEMETRY_GATEWAY_URL_DEV_INTERNAL "https://telemetry.invalid/dev/internal" CACHE STRING "Telemetry gateway, development, internal use")

configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in ${TBX_SETTINGS_HEADER} @ONLY)
