// GcRootAnalytics: the heap holder behind a native TembrixAnalyticsManager.
// It owns one separately allocated strong handle (a shared reference) to
// the managed manager; the handle has no target until one is assigned.
// The managed manager itself belongs to the manager cache: releasing the
// handle never disposes of it. Internal to the component.
#pragma once

#include <memory>

#include "managed/TembrixAnalyticsManagerCs.h"

class GcRootAnalytics {
 public:
  using Handle = std::shared_ptr<Tembrix::Protection::Managed::TembrixAnalyticsManagerCs>;

  // Allocates the handle, without a target.
  GcRootAnalytics();
  // Releases and frees the handle.
  ~GcRootAnalytics();
  GcRootAnalytics(const GcRootAnalytics&) = delete;
  GcRootAnalytics& operator=(const GcRootAnalytics&) = delete;

  // The handle; null only once released.
  Handle* m_pHandle;
};
