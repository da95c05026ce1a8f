// The end of a command run: named "run_cmd", with the parameter "cmd_name"
// appended; its pairing key comes from IsEndEvent.
#pragma once

#include "TelemetryEventCs.h"

namespace Tembrix::Protection::Managed {

class TBX_API CommandTelemetryEventCs : public TelemetryEventCs {
 public:
  CommandTelemetryEventCs(const tbx::ManagedString& applicationName, const tbx::ManagedString& applicationVersion,
                          const tbx::ManagedString& commandName, const tbx::ManagedString& module,
                          const tbx::ManagedString& language, const tbx::ManagedString& umn);
  bool IsEndEvent(tbx::ManagedString& command) override;
};

}  // namespace Tembrix::Protection::Managed
