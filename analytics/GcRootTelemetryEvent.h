// GcRootTelemetryEvent: the holder behind a native TelemetryEvent, over the
// managed event. Internal to the component.
#pragma once

#include "analytics/GcRootHandle.h"
#include "managed/TelemetryEventCs.h"

class GcRootTelemetryEvent final
    : public tbx::analytics::GcRootHandle<Tembrix::Protection::Managed::TelemetryEventCs> {};
