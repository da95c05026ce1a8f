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

# Sign-in: the component's registration at the identity tenant (a GUID),
# the base addresses of the account-portal (Quorvane) API and the sessions
# API (scheme and host only, production and test), the tenant's host name
# and the identifiers of the two APIs' registrations there (GUIDs), from
# which the scopes "https://<host>/<id>/access_as_user" are made; and the
# Dostrel application's registration and API identifier.
set(TBX_SIGNIN_CLIENT_ID "00000000-0000-4000-8000-000000000001" CACHE STRING "Sign-in client id of the component")
set(TBX_SIGNIN_QUORVANE_API_TEST_URL "https://quorvane-api-test.invalid" CACHE STRING "Quorvane API base address, test")
set(TBX_SIGNIN_QUORVANE_API_URL "https://quorvane-api.invalid" CACHE STRING "Quorvane API base address, production")
set(TBX_SIGNIN_SESSIONS_API_TEST_URL "https://sessions-api-test.invalid" CACHE STRING "Sessions API base address, test")
set(TBX_SIGNIN_SESSIONS_API_URL "https://sessions-api.invalid" CACHE STRING "Sessions API base address, production")
set(TBX_SIGNIN_TENANT_HOST "tembrix-tenant.invalid" CACHE STRING "Host name of the identity tenant")
set(TBX_SIGNIN_QUORVANE_API_ID "00000000-0000-4000-8000-000000000002" CACHE STRING "Quorvane API identifier at the tenant")
set(TBX_SIGNIN_SESSIONS_API_ID "00000000-0000-4000-8000-000000000003" CACHE STRING "Sessions API identifier at the tenant")
set(TBX_DOSTREL_CLIENT_ID "00000000-0000-4000-8000-000000000004" CACHE STRING "Sign-in client id of the Dostrel application")
set(TBX_DOSTREL_API_ID "00000000-0000-4000-8000-000000000005" CACHE STRING "Dostrel API identifier at the tenant")

configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in ${TBX_SETTINGS_HEADER} @ONLY)
