// The apartment worker on POSIX: a plain thread (there is no COM).
#include <exception>
#include <thread>

#include "platform/Threads.h"

namespace tbx::platform {

void RunOnApartmentThread(const std::function<void()>& work) {
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
  });
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tbx::platform
