// The start of a time measurement: named "measure_time", with the parameter
// "measure_time_name" appended; its pairing key comes from IsOngoingEvent.
#pragma once

#include "TelemetryEventCs.h"

namespace Tembrix::Protection::Managed {

class TBX_API StartMeasureTimeTelemetryEventCs : public TelemetryEventCs {
 public:
  StartMeasureTimeTelemetryEventCs(tbx::ManagedString applicationName,
                                   tbx::ManagedString applicationVersion,
                                   tbx::ManagedString measureTimeName, tbx::ManagedString module,
                                   tbx::ManagedString language, tbx::ManagedString umn);
  bool IsOngoingEvent(tbx::ManagedString& command) override;
};

}  // namespace Tembrix::Protection::Managed
