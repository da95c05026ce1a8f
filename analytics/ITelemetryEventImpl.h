// ITelemetryEventImpl: presents one TelemetryEventCs to the analytics
// library through the library's event interface. Internal to the component.
//
// It holds a reference to the event, never a copy: what the library changes
// through the adapter changes the event, and later changes to the event are
// seen by the library. Each member forwards to the event's member of the
// same name; over no event the questions answer null, false or 0, out
// arguments are not written and setters do nothing. IsCheckoutFeatureEvent
// is always false. No lock: as safe as the wrapped event.
#pragma once

#include <memory>

#include "TembrixAnalytics/ITelemetryEvent.h"
#include "managed/TelemetryEventCs.h"

namespace Tembrix::Protection::Managed {

class ITelemetryEventImpl final : public Tembrix::Analytics::ITelemetryEvent {
 public:
  explicit ITelemetryEventImpl(std::shared_ptr<TelemetryEventCs> event) : m_event(std::move(event)) {}

  std::shared_ptr<tbx::StringDictionary> GetParameters() override;
  tbx::ManagedString GetName() override;
  void SetName(const tbx::ManagedString& name) override;
  void SetParameter(const tbx::ManagedString& key, const tbx::ManagedString& value) override;
  bool GetParameter(const tbx::ManagedString& key, tbx::ManagedString& value) override;
  bool GetEngagementTime(tbx::ManagedDateTime& date) override;
  void SetEngagementTime(const tbx::ManagedDateTime& date) override;
  std::int64_t GetThreadId() override;
  bool IsOngoingEvent(tbx::ManagedString& command) override;
  bool IsEndEvent(tbx::ManagedString& command) override;
  bool IsLaunchAppEvent() override;
  bool IsCheckoutFeatureEvent() override;

 private:
  std::shared_ptr<TelemetryEventCs> m_event;
};

}  // namespace Tembrix::Protection::Managed
