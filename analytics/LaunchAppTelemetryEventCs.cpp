#include "managed/LaunchAppTelemetryEventCs.h"

#include <utility>

namespace Tembrix::Protection::Managed {

using tbx::IsBlank;
using tbx::ManagedString;

namespace {

ManagedString LaunchAppName(const ManagedString& module, bool includeModuleInEventName) {
  if (includeModuleInEventName && !IsBlank(module)) return L"launch_app_" + *module;
  return std::wstring(L"launch_app");
}

}  // namespace

LaunchAppTelemetryEventCs::LaunchAppTelemetryEventCs(ManagedString applicationName,
                                                     ManagedString applicationVersion,
                                                     ManagedString module, bool includeModuleInEventName,
                                                     ManagedString language, ManagedString umn)
    : TelemetryEventCs(LaunchAppName(module, includeModuleInEventName), EventTypeCs::LaunchApp,
                       std::move(applicationName), std::move(applicationVersion), module, std::move(language),
                       std::move(umn)) {}

bool LaunchAppTelemetryEventCs::IsLaunchAppEvent() { return true; }

}  // namespace Tembrix::Protection::Managed
