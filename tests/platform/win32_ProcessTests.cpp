// Windows only: a hidden process is started with its window hidden.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Process.h"
#include "platform/Registry.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::platform {
namespace {

// Records the start-up information this process was given.
TBX_TEST_CHILD(startup_recorder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  ::GetStartupInfoW(&startup);
  RegistryKey key;
  if (key.Create(Hive::CurrentUser, L"Software\\Startup", kKeyAllAccess) != kErrorSuccess) return 2;
  const std::uint32_t flags = startup.dwFlags, show = startup.wShowWindow;
  if (key.SetValue(L"Show", kRegDword, &show, 4) != kErrorSuccess) return 3;
  return key.SetValue(L"Flags", kRegDword, &flags, 4) == kErrorSuccess ? 0 : 3;
}

TEST(Win32ProcessTest, HiddenProcessIsAskedToHideItsWindow) {
  test::ScopedIsolation isolation;
  const std::wstring exe = CurrentExecutablePath();
  ASSERT_TRUE(StartHiddenProcess(
      L"", L"\"" + exe + L"\" --tbx-child startup_recorder --tbx-root \"" + isolation.root().path() + L"\""));
  RegValue flags, show;
  for (int i = 0; i < 200 && ReadRegistryValue(Hive::CurrentUser, L"Software\\Startup", L"Flags", flags) != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(flags.data.size(), 4u);
  ASSERT_EQ(ReadRegistryValue(Hive::CurrentUser, L"Software\\Startup", L"Show", show), kErrorSuccess);
  ASSERT_EQ(show.data.size(), 4u);
  EXPECT_NE(flags.data[0] & STARTF_USESHOWWINDOW, 0);
  EXPECT_EQ(show.data[0] | show.data[1] << 8, SW_HIDE);
}

}  // namespace
}  // namespace tbx::platform
