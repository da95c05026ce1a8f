// The built library loaded for real in a child process (LoadLibraryW /
// dlopen), used through an export, then unloaded or left to the end of the
// process. The order of construction and destruction comes from the
// lifetime trace (platform/LifetimeTrace.h), which the child switches on
// for itself and the library, interleaved with the child's own marks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "TembrixAnalyticsManager.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/LifetimeTrace.h"
#include "platform/Module.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "tests/support/TestEnvironment.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#if TBX_MEMBER_CALLS_THISCALL
#define TBX_THISCALL __attribute__((thiscall))
#else
#define TBX_THISCALL
#endif

namespace {

using Tembrix::Protection::Native::TembrixAnalyticsManager;
using ::testing::ElementsAre;

// The facade's exported members, by their g++ names (the same on both
// targets). The four-argument constructor builds (or finds) the
// application's manager, whose display name comes from the prompt table.
constexpr char kConstructor[] = "_ZN7Tembrix10Protection6Native23TembrixAnalyticsManagerC1EPKwS4_iS4_";
constexpr char kDestructor[] = "_ZN7Tembrix10Protection6Native23TembrixAnalyticsManagerD1Ev";
using Constructor = void(TBX_THISCALL*)(void* self, const wchar_t* applicationName,
                                        const wchar_t* applicationVersion, int language, const wchar_t* table);
using Destructor = void(TBX_THISCALL*)(void* self);

std::wstring ComponentLibrary() {
  return tbx::platform::JoinPath(tbx::platform::ParentPath(tbx::platform::CurrentExecutablePath()),
                                 {TBX_COMPONENT_FILE_NAME});
}

// The library's own copy of the platform layer has no test seams set: on
// Linux these variables point its folders and registry store into the test's
// folder (Windows shares the registry redirection of the process).
void PointLibraryFoldersAt(const std::wstring& root) {
  using tbx::platform::JoinPath;
  using tbx::platform::SetEnvironmentValue;
  SetEnvironmentValue(L"XDG_DATA_HOME", JoinPath(root, {L"LocalAppData"}));
  SetEnvironmentValue(L"TEMBRIX_COMMON_APPDATA", JoinPath(root, {L"CommonAppData"}));
  SetEnvironmentValue(L"TEMBRIX_COMMON_PROGRAM_FILES_X86", JoinPath(root, {L"CommonProgramFilesX86"}));
  SetEnvironmentValue(L"TEMBRIX_REGISTRY_DIR", JoinPath(root, {L"Registry"}));
}

// Builds a facade in place and destroys it again through the exports.
bool UseAnalyticsFacade(void* module) {
  const auto construct = reinterpret_cast<Constructor>(tbx::platform::FindModuleSymbol(module, kConstructor));
  const auto destroy = reinterpret_cast<Destructor>(tbx::platform::FindModuleSymbol(module, kDestructor));
  if (construct == nullptr || destroy == nullptr) return false;
  alignas(TembrixAnalyticsManager) unsigned char facade[sizeof(TembrixAnalyticsManager)];
  {
#if defined(__SANITIZE_ADDRESS__)
    // The manager this builds is never destroyed, by design; once the
    // library is unloaded nothing points at it any more. Only this call's
    // allocations are left out of the leak check.
    __lsan::ScopedDisabler neverDestroyed;
#endif
    construct(facade, L"Lifetime Host", L"1.0.0", 0, L"TembrixQuorvane");
  }
  destroy(facade);
  return true;
}

// args: "unload" or "exit", the trace file, a folder for the library's own
// folders. Exit codes above 0 name the step that failed.
TBX_TEST_CHILD(lifetime_host) {
  if (args.size() != 3) return 10;
  const std::wstring library = ComponentLibrary();
  tbx::platform::SetEnvironmentValue(L"TEMBRIX_LIFETIME_TRACE", args[1]);
  PointLibraryFoldersAt(args[2]);
  void* module = tbx::platform::LoadModuleFromPath(library);
  if (module == nullptr) return 11;
  if (!UseAnalyticsFacade(module)) return 12;
  if (args[0] == L"unload") {
    TBX_LIFETIME_TRACE("host", "unloading");
    if (!tbx::platform::UnloadModule(module)) return 13;
    if (tbx::platform::IsModuleLoaded(library)) return 14;
    TBX_LIFETIME_TRACE("host", "unloaded");
  }
  TBX_LIFETIME_TRACE("host", "main returns");
  return 0;
}

class LibraryLifetime : public ::testing::Test {
 protected:
  void SetUp() override {
#if !defined(TBX_TRACE_LIFETIME)
    GTEST_SKIP() << "built without the lifetime trace (TBX_TRACE_LIFETIME)";
#endif
  }

  // Runs the child and returns the trace it and the library left.
  std::vector<std::string> RunHost(const std::wstring& mode) {
    const std::wstring trace = folder_.Sub({L"lifetime.trace"});
    EXPECT_EQ(tbx::test::RunChild("lifetime_host", {mode, trace, folder_.path()}), 0);
    std::vector<std::string> lines;
    std::istringstream text(tbx::platform::ReadWholeFile(trace).value_or(""));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  tbx::test::TempFolder folder_;
};

// Unloading runs the exit list at once, and only then: the prompt table,
// built on the first call that needed it, goes with the library, and
// nothing is destroyed a second time when the process ends.
TEST_F(LibraryLifetime, UnloadRunsTheExitListOnceAndTheLibraryIsGone) {
  EXPECT_THAT(RunHost(L"unload"), ElementsAre("prompt table: built", "host: unloading", "prompt table: destroyed",
                                              "host: unloaded", "host: main returns"));
}

// Left loaded, the library's exit list runs once when the process ends.
TEST_F(LibraryLifetime, ProcessEndRunsTheExitListOnce) {
  EXPECT_THAT(RunHost(L"exit"), ElementsAre("prompt table: built", "host: main returns", "prompt table: destroyed"));
}

}  // namespace
