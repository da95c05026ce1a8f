// GcRootAnalytics: the holder behind a native TembrixAnalyticsManager, over
// the managed manager. The managed manager belongs to the manager cache:
// releasing the handle never disposes of it. Internal to the component.
#pragma once

#include "analytics/GcRootHandle.h"
#include "managed/TembrixAnalyticsManagerCs.h"

class GcRootAnalytics final
    : public tbx::analytics::GcRootHandle<Tembrix::Protection::Managed::TembrixAnalyticsManagerCs> {};
