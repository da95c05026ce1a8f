// Stand-in of the analytics library TembrixAnalytics: its event interface.
// The library accepts events only through this interface and questions an
// event whenever it chooses (this stand-in: when it delivers the event).
#pragma once

#include <cstdint>
#include <memory>

#include "managed/ManagedDateTime.h"
#include "managed/ManagedString.h"
#include "managed/OrderedDictionary.h"

namespace Tembrix::Analytics {

class ITelemetryEvent {
 public:
  virtual ~ITelemetryEvent() = default;

  virtual std::shared_ptr<tbx::StringDictionary> GetParameters() = 0;
  virtual tbx::ManagedString GetName() = 0;
  virtual void SetName(const tbx::ManagedString& name) = 0;
  virtual void SetParameter(const tbx::ManagedString& key, const tbx::ManagedString& value) = 0;
  virtual bool GetParameter(const tbx::ManagedString& key, tbx::ManagedString& value) = 0;
  virtual bool GetEngagementTime(tbx::ManagedDateTime& date) = 0;
  virtual void SetEngagementTime(const tbx::ManagedDateTime& date) = 0;
  virtual std::int64_t GetThreadId() = 0;
  virtual bool IsOngoingEvent(tbx::ManagedString& command) = 0;
  virtual bool IsEndEvent(tbx::ManagedString& command) = 0;
  virtual bool IsLaunchAppEvent() = 0;
  virtual bool IsCheckoutFeatureEvent() = 0;
};

}  // namespace Tembrix::Analytics
