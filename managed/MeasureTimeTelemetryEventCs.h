// The end of a time measurement: named "measure_time", with the parameter
// "measure_time_name" appended; its pairing key comes from IsEndEvent.
#pragma once

#include "TelemetryEventCs.h"

namespace Tembrix::Protection::Managed {

class TBX_API MeasureTimeTelemetryEventCs : public TelemetryEventCs {
 public:
  MeasureTimeTelemetryEventCs(tbx::ManagedString applicationName,
                              tbx::ManagedString applicationVersion, tbx::ManagedString measureTimeName,
                              tbx::ManagedString module, tbx::ManagedString language,
                              tbx::ManagedString umn);
  bool IsEndEvent(tbx::ManagedString& command) override;
};

}  // namespace Tembrix::Protection::Managed
