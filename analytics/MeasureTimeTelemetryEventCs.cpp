#include "managed/MeasureTimeTelemetryEventCs.h"

#include <utility>

#include "analytics/EventParameterNames.h"

namespace Tembrix::Protection::Managed {

using tbx::ManagedString;
using tbx::analytics::kMeasureTimeName;

MeasureTimeTelemetryEventCs::MeasureTimeTelemetryEventCs(ManagedString applicationName,
                                                         ManagedString applicationVersion,
                                                         ManagedString measureTimeName,
                                                         ManagedString module, ManagedString language,
                                                         ManagedString umn)
    : TelemetryEventCs(std::nullopt, EventTypeCs::MeasureTime, std::move(applicationName), std::move(applicationVersion),
                       std::move(module), std::move(language), std::move(umn)) {
  // Named from the module field, so the module is moved in rather than copied.
  name = FormatEventName(EventTypeCs::MeasureTime, CmdEventNamingModeCs::eMinimal, measureTimeName, this->module);
  parameters->Add(tbx::DictionaryKey::Constant(kMeasureTimeName), std::move(measureTimeName));
}

bool MeasureTimeTelemetryEventCs::IsEndEvent(ManagedString& command) {
  return PairingKey(kMeasureTimeName.data(), EventTypeCs::MeasureTime, command);
}

}  // namespace Tembrix::Protection::Managed
