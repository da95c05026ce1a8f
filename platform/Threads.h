// Single-threaded-apartment worker: RunOnApartmentThread runs `work` on a
// new thread (COM initialised as a single-threaded apartment on Windows),
// waits for it, and rethrows on the caller's thread whatever it threw.
#pragma once

#include <functional>

namespace tbx::platform {

void RunOnApartmentThread(const std::function<void()>& work);

}  // namespace tbx::platform
