// TelemetryEventFactory: builds a native facade over a new managed event.
// Shared by the facade's own factories and by the native analytics
// manager, which hands the event its stamped texts directly. Internal to
// the component.
#pragma once

#include <utility>

#include "TelemetryEvent.h"
#include "analytics/GcRootTelemetryEvent.h"

namespace Tembrix::Protection::Native {

struct TelemetryEventFactory {
  // A facade over a new managed event of class Event. The event is built
  // first, so nothing leaks if its construction throws.
  template <class Event, class... Args>
  static TelemetryEvent* Create(Args&&... args) {
    GcRootTelemetryEvent::Handle event = std::make_shared<Event>(std::forward<Args>(args)...);
    auto* facade = new TelemetryEvent();
    *facade->m_pGcRootEvent->m_pHandle = std::move(event);
    return facade;
  }
};

}  // namespace Tembrix::Protection::Native
