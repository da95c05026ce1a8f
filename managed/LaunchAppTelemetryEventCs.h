// The launch of an application: named "launch_app", or "launch_app_" and the
// module when includeModuleInEventName is true and the module is not blank.
#pragma once

#include "TelemetryEventCs.h"

namespace Tembrix::Protection::Managed {

class TBX_API LaunchAppTelemetryEventCs : public TelemetryEventCs {
 public:
  LaunchAppTelemetryEventCs(const tbx::ManagedString& applicationName, const tbx::ManagedString& applicationVersion,
                            const tbx::ManagedString& module, bool includeModuleInEventName,
                            const tbx::ManagedString& language, const tbx::ManagedString& umn);
  bool IsLaunchAppEvent() override;
};

}  // namespace Tembrix::Protection::Managed
