#include "managed/LaunchAppTelemetryEventCs.h"

namespace Tembrix::Protection::Managed {

using tbx::IsBlank;
using tbx::ManagedString;

namespace {

ManagedString LaunchAppName(const ManagedString& module, bool includeModuleInEventName) {
  if (includeModuleInEventName && !IsBlank(module)) return L"launch_app_" + *module;
  return std::wstring(L"launch_app");
}

}  // namespace

LaunchAppTelemetryEventCs::LaunchAppTelemetryEventCs(const ManagedString& applicationName,
                                                     const ManagedString& applicationVersion,
                                                     const ManagedString& module, bool includeModuleInEventName,
                                                     const ManagedString& language, const ManagedString& umn)
    : TelemetryEventCs(LaunchAppName(module, includeModuleInEventName), EventTypeCs::LaunchApp, applicationName,
                       applicationVersion, module, language, umn) {}

bool LaunchAppTelemetryEventCs::IsLaunchAppEvent() { return true; }

}  // namespace Tembrix::Protection::Managed
