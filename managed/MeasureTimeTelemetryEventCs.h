// The end of a time measurement: named "measure_time", with the parameter
// "measure_time_name" appended; its pairing key comes from IsEndEvent.
#pragma once

#include "TelemetryEventCs.h"

namespace Tembrix::Protection::Managed {

class TBX_API MeasureTimeTelemetryEventCs : public TelemetryEventCs {
 public:
  MeasureTimeTelemetryEventCs(const tbx::ManagedString& applicationName,
                              const tbx::ManagedString& applicationVersion, const tbx::ManagedString& measureTimeName,
                              const tbx::ManagedString& module, const tbx::ManagedString& language,
                              const tbx::ManagedString& umn);
  bool IsEndEvent(tbx::ManagedString& command) override;
};

}  // namespace Tembrix::Protection::Managed
