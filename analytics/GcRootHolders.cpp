#include "analytics/GcRootAnalytics.h"
#include "analytics/GcRootTelemetryEvent.h"

GcRootTelemetryEvent::GcRootTelemetryEvent() : m_pHandle(new Handle()) {}

GcRootTelemetryEvent::~GcRootTelemetryEvent() {
  delete m_pHandle;
  m_pHandle = nullptr;
}

GcRootAnalytics::GcRootAnalytics() : m_pHandle(new Handle()) {}

GcRootAnalytics::~GcRootAnalytics() {
  delete m_pHandle;
  m_pHandle = nullptr;
}
