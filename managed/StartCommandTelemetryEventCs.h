// The start of a command run: named "run_cmd", with the parameter "cmd_name"
// appended; its pairing key comes from IsOngoingEvent.
#pragma once

#include "TelemetryEventCs.h"

namespace Tembrix::Protection::Managed {

class TBX_API StartCommandTelemetryEventCs : public TelemetryEventCs {
 public:
  StartCommandTelemetryEventCs(tbx::ManagedString applicationName,
                               tbx::ManagedString applicationVersion, tbx::ManagedString commandName,
                               tbx::ManagedString module, tbx::ManagedString language,
                               tbx::ManagedString umn);
  bool IsOngoingEvent(tbx::ManagedString& command) override;
};

}  // namespace Tembrix::Protection::Managed
