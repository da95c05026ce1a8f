#include "managed/StartMeasureTimeTelemetryEventCs.h"

#include "analytics/EventParameterNames.h"

namespace Tembrix::Protection::Managed {

using tbx::ManagedString;
using tbx::analytics::kMeasureTimeName;

StartMeasureTimeTelemetryEventCs::StartMeasureTimeTelemetryEventCs(const ManagedString& applicationName,
                                                                   const ManagedString& applicationVersion,
                                                                   const ManagedString& measureTimeName,
                                                                   const ManagedString& module,
                                                                   const ManagedString& language,
                                                                   const ManagedString& umn)
    : TelemetryEventCs(
          FormatEventName(EventTypeCs::MeasureTime, CmdEventNamingModeCs::eMinimal, measureTimeName, module),
          EventTypeCs::MeasureTime, applicationName, applicationVersion, module, language, umn) {
  parameters->Set(kMeasureTimeName, measureTimeName);
}

bool StartMeasureTimeTelemetryEventCs::IsOngoingEvent(ManagedString& command) {
  return PairingKey(kMeasureTimeName, EventTypeCs::MeasureTime, command);
}

}  // namespace Tembrix::Protection::Managed
