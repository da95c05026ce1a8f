// The apartment worker on Windows: a thread that joins a single-threaded
// COM apartment for the work and leaves it afterwards.
#include <windows.h>
#include <objbase.h>

#include <exception>
#include <thread>

#include "platform/Threads.h"

namespace tbx::platform {

void RunOnApartmentThread(const std::function<void()>& work) {
  std::exception_ptr failure;
  std::thread worker([&] {
    // S_FALSE (already initialised) also needs its CoUninitialize.
    const HRESULT hr = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    if (SUCCEEDED(hr)) ::CoUninitialize();
  });
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tbx::platform
