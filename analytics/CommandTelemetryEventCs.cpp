#include "managed/CommandTelemetryEventCs.h"

#include <utility>

#include "analytics/EventParameterNames.h"

namespace Tembrix::Protection::Managed {

using tbx::ManagedString;
using tbx::analytics::kCmdName;

CommandTelemetryEventCs::CommandTelemetryEventCs(ManagedString applicationName,
                                                 ManagedString applicationVersion,
                                                 ManagedString commandName, ManagedString module,
                                                 ManagedString language, ManagedString umn)
    : TelemetryEventCs(FormatEventName(EventTypeCs::RunCommand, CmdEventNamingModeCs::eMinimal, commandName, module),
                       EventTypeCs::RunCommand,
                       std::move(applicationName), std::move(applicationVersion), module, std::move(language),
                       std::move(umn)) {
  parameters->Set(kCmdName, std::move(commandName));
}

bool CommandTelemetryEventCs::IsEndEvent(ManagedString& command) {
  return PairingKey(kCmdName, EventTypeCs::RunCommand, command);
}

}  // namespace Tembrix::Protection::Managed
