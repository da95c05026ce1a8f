# Values that belong to the deployment. They are build settings with harmless
# placeholders; secrets are never among them (they are read at run time).
set(TBX_SETTINGS_HEADER ${PROJECT_BINARY_DIR}/generated/tbx/BuildSettings.h)
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in ${TBX_SETTINGS_HEADER} @ONLY)
