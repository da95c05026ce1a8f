// The managed scope trackers nested in TembrixAnalyticsManagerCs: a start
// event at construction, an end event at every Dispose, both sent at once.
#include <utility>

#include "managed/TembrixAnalyticsManagerCs.h"

namespace Tembrix::Protection::Managed {

using tbx::ManagedString;

TembrixAnalyticsManagerCs::CommandTracker::CommandTracker(std::shared_ptr<TembrixAnalyticsManagerCs> analytics,
                                                          const ManagedString& commandName,
                                                          const ManagedString& module, bool assessExecutionTime)
    : analytics(std::move(analytics)), commandName(commandName), module(module) {
  if (this->analytics && this->commandName && assessExecutionTime)
    this->analytics->SendEvent(this->analytics->CreateStartCommandEvent(this->commandName, this->module));
}

TembrixAnalyticsManagerCs::CommandTracker::~CommandTracker() = default;

void TembrixAnalyticsManagerCs::CommandTracker::Dispose() { Dispose(true); }

void TembrixAnalyticsManagerCs::CommandTracker::Dispose(bool disposing) {
  if (!disposing) return;
  if (analytics && commandName) analytics->SendEvent(analytics->CreateCommandEvent(commandName, module));
}

TembrixAnalyticsManagerCs::MeasureTime::MeasureTime(std::shared_ptr<TembrixAnalyticsManagerCs> analytics,
                                                    const ManagedString& measureTimeName,
                                                    const ManagedString& module)
    : analytics(std::move(analytics)), measureTimeName(measureTimeName), module(module) {
  if (this->analytics && this->measureTimeName)
    this->analytics->SendEvent(this->analytics->CreateStartMeasureTimeEvent(this->measureTimeName, this->module));
}

TembrixAnalyticsManagerCs::MeasureTime::~MeasureTime() = default;

void TembrixAnalyticsManagerCs::MeasureTime::Dispose() { Dispose(true); }

void TembrixAnalyticsManagerCs::MeasureTime::Dispose(bool disposing) {
  if (!disposing) return;
  if (analytics && measureTimeName) analytics->SendEvent(analytics->CreateMeasureTimeEvent(measureTimeName, module));
}

}  // namespace Tembrix::Protection::Managed
