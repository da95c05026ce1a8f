// What keeps working once the exit list has run. In a child process, a
// handler registered at exit before any of the component's objects existed
// runs after every one of them has been destroyed; it then raises an
// assembly-resolve request, which the about-box loader must still answer
// (through the folder look-up and its test override, with its debugger
// output), and reads the entry object, which must still exist. Under ASan a
// destroyed object on that path is reported as a use after free.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CAbout.h"
#include "TembrixInfo.h"
#include "entry/TembrixInfoData.h"
#include "platform/DebugOutput.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/KnownFolders.h"
#include "platform/LifetimeTrace.h"
#include "platform/Paths.h"
#include "runtime/AppDomain.h"
#include "tests/modules/TestModules.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Tembrix::Protection::Native::TembrixInfo;

constexpr wchar_t kApplication[] = L"Exit Host";

// Plain process-wide data, never destroyed.
bool g_armed = false;
TembrixInfo* g_entryObject = nullptr;
alignas(Tembrix::Common::CAbout) unsigned char g_aboutBoxStorage[sizeof(Tembrix::Common::CAbout)];

void AfterTheExitList() {
  if (!g_armed) return;
  const tbx::runtime::AssemblyRef answer =
      tbx::runtime::AppDomain::CurrentDomain().OnAssemblyResolve(std::wstring(L"TembrixAboutParts"), nullptr);
  TBX_LIFETIME_TRACE("after the exit list", answer != nullptr ? "loader answered" : "loader did not answer");
  const bool entryObjectExists =
      tbx::entry::TembrixInfoAccess::Data(*g_entryObject).m_strApplicationName == kApplication;
  TBX_LIFETIME_TRACE("after the exit list", entryObjectExists ? "entry object exists" : "entry object changed");
}

// Priority 101, the first a program may use: built before the component's
// namespace-scope objects (entry/ModuleObjects.h), so the handler is on the
// exit list before all of them and runs after all of them.
struct RegisterAtExitFirst {
  RegisterAtExitFirst() { std::atexit(&AfterTheExitList); }
};
const RegisterAtExitFirst g_registerAtExitFirst __attribute__((init_priority(101)));

// args: the trace file.
TBX_TEST_CHILD(exit_list_host) {
  if (args.size() != 1) return 10;
  tbx::platform::SetEnvironmentValue(L"TEMBRIX_LIFETIME_TRACE", args[0]);
  tbx::platform::SetKnownFolderOverride(tbx::platform::KnownFolder::CommonProgramFilesX86,
                                        tbx::platform::JoinPath(tbx::test::TestModulesFolder(), {L"common-x86"}));
  tbx::platform::SetDebugOutputCapture([](std::string_view text) {
    if (text.starts_with("resolve and load assembly: ")) TBX_LIFETIME_TRACE("debugger output", "resolve and load assembly");
  });
  g_entryObject = TembrixInfo::GetUniqueInstance(kApplication, L"1.0.0");
  if (g_entryObject == nullptr) return 11;
  g_entryObject->SetSpecificInfo(L"TembrixQuorvane", 0);
  // Never destroyed: the about-box map still holds its box at exit.
  auto* about = new (g_aboutBoxStorage) Tembrix::Common::CAbout(0);
  about->Show();
  g_armed = true;
  TBX_LIFETIME_TRACE("host", "main returns");
  return 0;
}

class ExitList : public ::testing::Test {
 protected:
  void SetUp() override {
#if !defined(TBX_TRACE_LIFETIME)
    GTEST_SKIP() << "built without the lifetime trace (TBX_TRACE_LIFETIME)";
#endif
  }
  tbx::test::TempFolder folder_;
};

TEST_F(ExitList, TheLoaderAndTheEntryObjectsOutliveIt) {
  const std::wstring trace = folder_.Sub({L"exit.trace"});
  ASSERT_EQ(tbx::test::RunChild("exit_list_host", {trace}), 0);
  std::vector<std::string> lines;
  std::istringstream text(tbx::platform::ReadWholeFile(trace).value_or(""));
  // In this executable the map was built before the child switched the
  // trace on, and whether the sign-in values are linked in depends on what
  // the static link pulls; the library's own test shows their order.
  for (std::string line; std::getline(text, line);) {
    if (!line.starts_with("g_str")) lines.push_back(line);
  }
  EXPECT_THAT(lines, ::testing::ElementsAre(
                         "prompt table: built", "about-box loader: built", "about-box map: built",
                         "tools provider: built", "host: main returns", "tools provider: destroyed",
                         "about-box map: destroyed", "prompt table: destroyed", "unique-instance map: destroyed",
                         "about-box loader: resolver installed",
                         "debugger output: resolve and load assembly", "after the exit list: loader answered",
                         "after the exit list: entry object exists"));
}

}  // namespace
