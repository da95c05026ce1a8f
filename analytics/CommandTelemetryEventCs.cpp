#include "managed/CommandTelemetryEventCs.h"

#include "analytics/EventParameterNames.h"

namespace Tembrix::Protection::Managed {

using tbx::ManagedString;
using tbx::analytics::kCmdName;

CommandTelemetryEventCs::CommandTelemetryEventCs(const ManagedString& applicationName,
                                                 const ManagedString& applicationVersion,
                                                 const ManagedString& commandName, const ManagedString& module,
                                                 const ManagedString& language, const ManagedString& umn)
    : TelemetryEventCs(FormatEventName(EventTypeCs::RunCommand, CmdEventNamingModeCs::eMinimal, commandName, module),
                       EventTypeCs::RunCommand, applicationName, applicationVersion, module, language, umn) {
  parameters->Set(kCmdName, commandName);
}

bool CommandTelemetryEventCs::IsEndEvent(ManagedString& command) {
  return PairingKey(kCmdName, EventTypeCs::RunCommand, command);
}

}  // namespace Tembrix::Protection::Managed
