// Paths, known folders, debugger output, module files, environment and
// hidden processes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/DebugOutput.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/KnownFolders.h"
#include "platform/Module.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "platform/common/Backend.h"
#include "tests/support/ScopedOverrides.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::platform {
namespace {

TEST(PathsTest, JoinAndSplit) {
  const std::wstring s(1, PathSeparator());
  EXPECT_EQ(JoinPath(L"base", {L"Tembrix", L"Licensing", L"Logs"}), L"base" + s + L"Tembrix" + s + L"Licensing" + s + L"Logs");
  EXPECT_EQ(JoinPath(L"base" + s, {L"x"}), L"base" + s + L"x");
  EXPECT_EQ(JoinPath(L"base", {}), L"base");
  EXPECT_EQ(JoinPath(L"", {L"x"}), L"x");
  EXPECT_EQ(ParentPath(L"a" + s + L"b" + s + L"c.txt"), L"a" + s + L"b");
  EXPECT_EQ(ParentPath(L"c.txt"), L"");
  EXPECT_EQ(FileNamePart(L"a" + s + L"b" + s + L"c.txt"), L"c.txt");
  EXPECT_EQ(FileNamePart(L"c.txt"), L"c.txt");
  EXPECT_EQ(FileNamePart(L"a/b"), L"b");  // a slash separates on every system
}

TEST(KnownFoldersTest, OverridesComeFirstAndCanSayNone) {
  test::ScopedIsolation isolation;
  EXPECT_EQ(GetKnownFolderPath(KnownFolder::LocalAppData), isolation.LocalAppData());
  EXPECT_EQ(GetKnownFolderPath(KnownFolder::CommonAppData), isolation.CommonAppData());
  EXPECT_EQ(GetKnownFolderPath(KnownFolder::CommonProgramFilesX86), isolation.CommonProgramFilesX86());
  {
    test::ScopedKnownFolder none(KnownFolder::LocalAppData, std::nullopt);
    EXPECT_FALSE(GetKnownFolderPath(KnownFolder::LocalAppData).has_value());
  }
  EXPECT_EQ(GetKnownFolderPath(KnownFolder::LocalAppData), isolation.LocalAppData());
}

TEST(DebugOutputTest, CaptureReceivesEveryMessage) {
  test::ScopedDebugCapture capture;
  OutputDebugText("first\n");
  OutputDebugText("");
  OutputDebugText(nullptr);
  EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"first\n", ""}));
}

TEST(ModuleTest, ComponentModuleIsTheFileHoldingThisCode) {
  test::ScopedModuleFile real(std::nullopt);
  // The platform layer is linked into this test program.
  const auto module = ComponentModuleFile();
  ASSERT_TRUE(module.has_value());
  EXPECT_EQ(*module, CurrentExecutablePath());
  EXPECT_TRUE(FileExists(*module));
  {
    test::ScopedModuleFile elsewhere(std::wstring(L"elsewhere"));
    EXPECT_EQ(ComponentModuleFile(), L"elsewhere");
  }
  EXPECT_EQ(ComponentModuleFile(), module);
  EXPECT_FALSE(ModuleFileFromAddress(nullptr).has_value());
  EXPECT_EQ(LoadModuleFromPath(L""), nullptr);
  test::TempFolder folder;
  EXPECT_EQ(LoadModuleFromPath(folder.Sub({L"missing.module"})), nullptr);
  EXPECT_EQ(FindModuleSymbol(nullptr, "x"), nullptr);
}

TEST(EnvironmentTest, SetGetRemove) {
  const std::wstring name = L"TBX_TEST_VARIABLE_PLATFORM";
  test::ScopedEnvironmentVariable restored(name, std::nullopt);
  SetEnvironmentValue(name, FromUtf16(u"v\u00e4lue \u65e5"));
  EXPECT_EQ(GetEnvironmentValue(name), FromUtf16(u"v\u00e4lue \u65e5"));
  SetEnvironmentValue(name, L"");
  EXPECT_EQ(GetEnvironmentValue(name), L"");
  SetEnvironmentValue(name, std::nullopt);
  EXPECT_FALSE(GetEnvironmentValue(name).has_value());
}

TBX_TEST_CHILD(hidden_marker) {
  RegistryKey key;
  if (key.Create(Hive::CurrentUser, L"Software\\Hidden", kKeyAllAccess) != kErrorSuccess) return 2;
  const std::wstring& text = args.at(0);
  const std::u16string units = ToUtf16(text) + u'\0';
  return key.SetValue(L"Seen", kRegSz, units.data(), static_cast<std::uint32_t>(units.size() * 2)) == 0 ? 0 : 3;
}

TEST(ProcessTest, HiddenProcessRunsWithItsArguments) {
  test::ScopedIsolation isolation;
  const std::wstring exe = CurrentExecutablePath();
  const std::wstring commandLine = L"\"" + exe + L"\" --tbx-child hidden_marker --tbx-root \"" +
                                   isolation.root().path() + L"\" \"two words \\\"quoted\\\"\"";
  ASSERT_TRUE(StartHiddenProcess(exe, commandLine));
  RegValue value;
  for (int i = 0; i < 200 && ReadRegistryValue(Hive::CurrentUser, L"Software\\Hidden", L"Seen", value) != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(value.type, static_cast<std::uint32_t>(kRegSz));
  std::u16string units(value.data.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(value.data[2 * i] | value.data[2 * i + 1] << 8);
  ASSERT_FALSE(units.empty());
  EXPECT_EQ(units.back(), u'\0');
  units.pop_back();
  EXPECT_EQ(FromUtf16(units), L"two words \"quoted\"");
  EXPECT_FALSE(StartHiddenProcess(isolation.root().Sub({L"no-such-program"}), L"no-such-program"));
}

// 0 when this process does not see the system's folders or clock.
TBX_TEST_CHILD(isolation_check) {
  const auto local = GetKnownFolderPath(KnownFolder::LocalAppData);
  if (!local || local == backend::SystemKnownFolderPath(KnownFolder::LocalAppData)) return 1;
  if (!DirectoryExists(ParentPath(*local))) return 2;  // the isolation's own folder
  if (UtcNow() != test::DefaultTestInstant()) return 3;
  return 0;
}

TEST(ProcessTest, ChildWithoutSharedIsolationIsolatesItself) {
  EXPECT_EQ(RunProcessAndWait(CurrentExecutablePath(), {L"--tbx-child", L"isolation_check", L"--tbx-root", L""}), 0);
  EXPECT_EQ(test::RunChild("isolation_check"), 0);  // and with the parent's
}

TEST(ProcessTest, RunAndWaitGivesTheExitCode) {
  EXPECT_EQ(test::RunChild("no_such_child"), 97);
  test::TempFolder folder;
  EXPECT_EQ(RunProcessAndWait(folder.Sub({L"no-such-program"}), {}), -1);
}

}  // namespace
}  // namespace tbx::platform
