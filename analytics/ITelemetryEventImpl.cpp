#include "analytics/ITelemetryEventImpl.h"

namespace Tembrix::Protection::Managed {

using tbx::ManagedString;

std::shared_ptr<tbx::StringDictionary> ITelemetryEventImpl::GetParameters() {
  return m_event ? m_event->GetParameters() : nullptr;
}

ManagedString ITelemetryEventImpl::GetName() { return m_event ? m_event->GetName() : ManagedString(); }

void ITelemetryEventImpl::SetName(const ManagedString& name) {
  if (m_event) m_event->SetName(name);
}

void ITelemetryEventImpl::SetParameter(const ManagedString& key, const ManagedString& value) {
  if (m_event) m_event->SetParameter(key, value);
}

bool ITelemetryEventImpl::GetParameter(const ManagedString& key, ManagedString& value) {
  return m_event ? m_event->GetParameter(key, value) : false;
}

bool ITelemetryEventImpl::GetEngagementTime(tbx::ManagedDateTime& date) {
  return m_event ? m_event->GetEngagementTime(date) : false;
}

void ITelemetryEventImpl::SetEngagementTime(const tbx::ManagedDateTime& date) {
  if (m_event) m_event->SetEngagementTime(date);
}

std::int64_t ITelemetryEventImpl::GetThreadId() { return m_event ? m_event->GetThreadId() : 0; }

bool ITelemetryEventImpl::IsOngoingEvent(ManagedString& command) {
  return m_event ? m_event->IsOngoingEvent(command) : false;
}

bool ITelemetryEventImpl::IsEndEvent(ManagedString& command) {
  return m_event ? m_event->IsEndEvent(command) : false;
}

bool ITelemetryEventImpl::IsLaunchAppEvent() { return m_event ? m_event->IsLaunchAppEvent() : false; }

bool ITelemetryEventImpl::IsCheckoutFeatureEvent() { return false; }

}  // namespace Tembrix::Protection::Managed
