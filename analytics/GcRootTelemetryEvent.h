// GcRootTelemetryEvent: the heap holder behind a native TelemetryEvent. It
// owns one separately allocated strong handle (a shared reference) to the
// managed event; the handle refers to no event until one is assigned.
// Internal to the component.
#pragma once

#include <memory>

#include "managed/TelemetryEventCs.h"

class GcRootTelemetryEvent {
 public:
  using Handle = std::shared_ptr<Tembrix::Protection::Managed::TelemetryEventCs>;

  // Allocates the handle, referring to no event.
  GcRootTelemetryEvent();
  // Releases the handle (and with it this holder's reference to the event).
  ~GcRootTelemetryEvent();
  GcRootTelemetryEvent(const GcRootTelemetryEvent&) = delete;
  GcRootTelemetryEvent& operator=(const GcRootTelemetryEvent&) = delete;

  // The handle; null only once released.
  Handle* m_pHandle;
};
