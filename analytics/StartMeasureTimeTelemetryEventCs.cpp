#include "managed/StartMeasureTimeTelemetryEventCs.h"

#include <utility>

#include "analytics/EventParameterNames.h"

namespace Tembrix::Protection::Managed {

using tbx::ManagedString;
using tbx::analytics::kMeasureTimeName;

StartMeasureTimeTelemetryEventCs::StartMeasureTimeTelemetryEventCs(ManagedString applicationName,
                                                                   ManagedString applicationVersion,
                                                                   ManagedString measureTimeName,
                                                                   ManagedString module,
                                                                   ManagedString language,
                                                                   ManagedString umn)
    : TelemetryEventCs(
          FormatEventName(EventTypeCs::MeasureTime, CmdEventNamingModeCs::eMinimal, measureTimeName, module),
          EventTypeCs::MeasureTime,
          std::move(applicationName), std::move(applicationVersion), module, std::move(language),
          std::move(umn)) {
  parameters->Set(kMeasureTimeName, std::move(measureTimeName));
}

bool StartMeasureTimeTelemetryEventCs::IsOngoingEvent(ManagedString& command) {
  return PairingKey(kMeasureTimeName, EventTypeCs::MeasureTime, command);
}

}  // namespace Tembrix::Protection::Managed
