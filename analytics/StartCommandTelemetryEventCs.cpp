#include "managed/StartCommandTelemetryEventCs.h"

#include <utility>

#include "analytics/EventParameterNames.h"

namespace Tembrix::Protection::Managed {

using tbx::ManagedString;
using tbx::analytics::kCmdName;

StartCommandTelemetryEventCs::StartCommandTelemetryEventCs(ManagedString applicationName,
                                                           ManagedString applicationVersion,
                                                           ManagedString commandName,
                                                           ManagedString module, ManagedString language,
                                                           ManagedString umn)
    : TelemetryEventCs(std::nullopt, EventTypeCs::RunCommand, std::move(applicationName), std::move(applicationVersion),
                       std::move(module), std::move(language), std::move(umn)) {
  // Named from the module field, so the module is moved in rather than copied.
  name = FormatEventName(EventTypeCs::RunCommand, CmdEventNamingModeCs::eMinimal, commandName, this->module);
  parameters->Add(tbx::DictionaryKey::Constant(kCmdName), std::move(commandName));
}

bool StartCommandTelemetryEventCs::IsOngoingEvent(ManagedString& command) {
  return PairingKey(kCmdName.data(), EventTypeCs::RunCommand, command);
}

}  // namespace Tembrix::Protection::Managed
