// The thread id is kept per thread: it must still be each thread's own
// system id, also in the one thread of a forked child.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/SystemInfo.h"

namespace tbx::platform {
namespace {

TEST(PosixThreadIdTest, EachThreadAndAForkedChildGetTheirOwnSystemId) {
  EXPECT_EQ(CurrentThreadId(), static_cast<std::uint32_t>(::gettid()));
  std::uint32_t kept = 0, system = 0;
  std::thread([&] {
    kept = CurrentThreadId();
    system = static_cast<std::uint32_t>(::gettid());
  }).join();
  EXPECT_EQ(kept, system);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(CurrentThreadId() == static_cast<std::uint32_t>(::gettid()) ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(CurrentThreadId(), static_cast<std::uint32_t>(::gettid()));
}

}  // namespace
}  // namespace tbx::platform
