// The launch of an application: named "launch_app", or "launch_app_" and the
// module when includeModuleInEventName is true and the module is not blank.
#pragma once

#include "TelemetryEventCs.h"

namespace Tembrix::Protection::Managed {

class TBX_API LaunchAppTelemetryEventCs : public TelemetryEventCs {
 public:
  LaunchAppTelemetryEventCs(tbx::ManagedString applicationName, tbx::ManagedString applicationVersion,
                            tbx::ManagedString module, bool includeModuleInEventName,
                            tbx::ManagedString language, tbx::ManagedString umn);
  bool IsLaunchAppEvent() override;
};

}  // namespace Tembrix::Protection::Managed
