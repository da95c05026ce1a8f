// Runs a call that must be over within a time limit, for tests of code that
// must never hang. A call that hangs cannot be cancelled, so it ends the
// test process with a message (a failure for CTest) instead of blocking the
// suite.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <utility>

namespace tbx::test {

template <class Call>
auto CallWithin(std::chrono::seconds limit, const char* what, Call call) -> decltype(call()) {
  using Result = decltype(call());
  std::packaged_task<Result()> task(std::move(call));
  std::future<Result> result = task.get_future();
  std::thread caller(std::move(task));
  if (result.wait_for(limit) != std::future_status::ready) {
    std::fprintf(stderr, "%s did not return within %lld s\n", what, static_cast<long long>(limit.count()));
    std::fflush(stderr);
    std::abort();
  }
  caller.join();
  return result.get();
}

}  // namespace tbx::test
