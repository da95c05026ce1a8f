// The built library loaded for real in a child process (LoadLibraryW /
// dlopen), used through its exports in a chosen order, then unloaded or
// left to the end of the process. The order of construction and
// destruction comes from the lifetime trace (platform/LifetimeTrace.h),
// which the child switches on for itself and the library, interleaved with
// the child's own marks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "TembrixInfo.h"
#include "entry/TembrixInfoData.h"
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

using Tembrix::Protection::Native::TembrixInfo;
using ::testing::ElementsAreArray;

// The exports the host uses, by their fixed ordinal where the DLL has one
// (the entry object's and the about box's members have no name there) and
// by their g++ name on Linux. Members take `this` the thiscall way on
// 32-bit Windows.
struct Export {
  unsigned ordinal;
  const char* name;
};
constexpr Export kGetUniqueInstance{84, "_ZN7Tembrix10Protection6Native11TembrixInfo17GetUniqueInstanceEPKwS4_"};
constexpr Export kSetSpecificInfo{51, "_ZN7Tembrix10Protection6Native11TembrixInfo15SetSpecificInfoEPKwi"};
constexpr Export kAboutConstructor{54, "_ZN7Tembrix6Common6CAboutC1Ei"};
constexpr Export kAboutShow{63, "_ZN7Tembrix6Common6CAbout4ShowEv"};
using GetUniqueInstance = TembrixInfo* (*)(const wchar_t* applicationName, const wchar_t* applicationVersion);
using SetSpecificInfo = void(TBX_THISCALL*)(void* self, const wchar_t* tableName, int language);
using AboutConstructor = void(TBX_THISCALL*)(void* self, int language);
using AboutShow = int(TBX_THISCALL*)(void* self);

constexpr wchar_t kApplication[] = L"Lifetime Host";

// What the host keeps of the library's objects: the entry object it was
// given (a process-wide pointer, so the leak checker sees it), and the
// storage of an about box it never destroys, so that the about-box map
// still holds that box at unload.
TembrixInfo* g_entryObject = nullptr;
alignas(8) unsigned char g_aboutBox[8];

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

template <class Function>
Function Find(void* module, const Export& entry) {
  return reinterpret_cast<Function>(tbx::platform::FindModuleExport(module, entry.ordinal, entry.name));
}

// The application's entry object: its analytics manager takes its display
// name from the prompt table, which this first use builds; then its token
// table goes into the prompt table.
bool UseEntryObject(void* module) {
  const auto getUniqueInstance = Find<GetUniqueInstance>(module, kGetUniqueInstance);
  const auto setSpecificInfo = Find<SetSpecificInfo>(module, kSetSpecificInfo);
  if (getUniqueInstance == nullptr || setSpecificInfo == nullptr) return false;
  g_entryObject = getUniqueInstance(kApplication, L"1.0.0");
  if (g_entryObject == nullptr) return false;
  setSpecificInfo(g_entryObject, L"TembrixQuorvane", 0);
  return true;
}

// A native about box, shown: the first one installs the assembly loader,
// then builds the about-box map and the tools provider; its window asks
// the prompt table for its texts.
bool UseAboutBox(void* module) {
  const auto construct = Find<AboutConstructor>(module, kAboutConstructor);
  const auto show = Find<AboutShow>(module, kAboutShow);
  if (construct == nullptr || show == nullptr) return false;
  construct(g_aboutBox, 0);
  return show(g_aboutBox) == 0;
}

bool UseLibrary(void* module, bool promptsFirst) {
#if defined(__SANITIZE_ADDRESS__)
  // The objects the library never destroys (its domain, caches, recorders,
  // the list of kept entry objects) have no pointer left once it is
  // unloaded, by design; only these calls' allocations are left out of the
  // leak check. The entry object stays reachable from g_entryObject.
  __lsan::ScopedDisabler neverDestroyed;
#endif
  if (promptsFirst) return UseEntryObject(module) && UseAboutBox(module);
  return UseAboutBox(module) && UseEntryObject(module);
}

// Read after the library has gone: ASan reports the read should the entry
// object or its data holder have been freed.
bool EntryObjectStillExists() {
  return g_entryObject != nullptr &&
         tbx::entry::TembrixInfoAccess::Data(*g_entryObject).m_strApplicationName == kApplication;
}

// args: "unload" or "exit"; "prompts-first" or "about-first"; the trace
// file; a folder for the library's own folders. Exit codes above 0 name
// the step that failed.
TBX_TEST_CHILD(lifetime_host) {
  if (args.size() != 4) return 10;
  const std::wstring library = ComponentLibrary();
  tbx::platform::SetEnvironmentValue(L"TEMBRIX_LIFETIME_TRACE", args[2]);
  PointLibraryFoldersAt(args[3]);
  void* module = tbx::platform::LoadModuleFromPath(library);
  if (module == nullptr) return 11;
  TBX_LIFETIME_TRACE("host", "loaded");
  TBX_LIFETIME_TRACE("host", "first call");
  if (!UseLibrary(module, args[1] == L"prompts-first")) return 12;
  if (args[0] == L"unload") {
    TBX_LIFETIME_TRACE("host", "unloading");
    if (!tbx::platform::UnloadModule(module)) return 13;
    if (tbx::platform::IsModuleLoaded(library)) return 14;
    TBX_LIFETIME_TRACE("host", "unloaded");
    if (!EntryObjectStillExists()) return 15;
    TBX_LIFETIME_TRACE("host", "entry object still exists");
  }
  TBX_LIFETIME_TRACE("host", "main returns");
  return 0;
}

std::vector<std::string> Lines(const std::vector<std::string>& names, const char* event) {
  std::vector<std::string> lines;
  for (const std::string& name : names) lines.push_back(name + ": " + event);
  return lines;
}

std::vector<std::string> Reversed(std::vector<std::string> items) {
  std::reverse(items.begin(), items.end());
  return items;
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The namespace-scope objects in their start-up order.
const std::vector<std::string> kModuleObjects{
    "unique-instance map",     "g_strClientId",          "g_strPolicySignUpSignIn", "g_strPolicyResetPassword",
    "g_strQuorvaneApiTestUrl", "g_strQuorvaneApiUrl",    "g_strSessionsApiTestUrl", "g_strSessionsApiUrl",
    "g_strQuorvaneApiScope",   "g_strQuorvaneApiTestScope", "g_strSessionApiScope", "g_strSessionApiTestScope"};

struct Order {
  const char* name;
  const wchar_t* argument;
  std::vector<std::string> firstUses;  // the singletons, in their order of first use
};

const Order kPromptTableFirst{"PromptTableFirst", L"prompts-first",
                              {"prompt table", "about-box loader", "about-box map", "tools provider"}};
const Order kAboutBoxFirst{"AboutBoxFirst", L"about-first",
                           {"about-box loader", "about-box map", "tools provider", "prompt table"}};

// Up to the first call: the module objects, built at load.
std::vector<std::string> UntilFirstCall() {
  return Concat({Lines(kModuleObjects, "built"), {"host: loaded", "host: first call"}});
}

// The whole exit list: the singletons, latest first use first (the loader
// has nothing to destroy), then the module objects in reverse, and at its
// end the loader's resolver still installed.
std::vector<std::string> ExitList(const Order& order) {
  std::vector<std::string> singletons = Reversed(order.firstUses);
  std::erase(singletons, "about-box loader");
  return Concat({Lines(singletons, "destroyed"), Lines(Reversed(kModuleObjects), "destroyed"),
                 {"about-box loader: resolver installed"}});
}

class LibraryLifetime : public ::testing::TestWithParam<Order> {
 protected:
  void SetUp() override {
#if !defined(TBX_TRACE_LIFETIME)
    GTEST_SKIP() << "built without the lifetime trace (TBX_TRACE_LIFETIME)";
#endif
  }

  // Runs the child and returns the trace it and the library left.
  std::vector<std::string> RunHost(const std::wstring& mode) {
    const std::wstring trace = folder_.Sub({L"lifetime.trace"});
    EXPECT_EQ(tbx::test::RunChild("lifetime_host", {mode, GetParam().argument, trace, folder_.path()}), 0);
    std::vector<std::string> lines;
    std::istringstream text(tbx::platform::ReadWholeFile(trace).value_or(""));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  tbx::test::TempFolder folder_;
};

// Loading builds the namespace-scope objects, before the first exported
// call; the singletons follow at their first use. Unloading runs the exit
// list at once and only then (nothing is destroyed again at process end);
// the entry object outlives it, and the loader's resolver is still
// installed when everything else has gone.
TEST_P(LibraryLifetime, UnloadRunsTheExitListInReverseOrderOfConstruction) {
  EXPECT_THAT(RunHost(L"unload"),
              ElementsAreArray(Concat({UntilFirstCall(), Lines(GetParam().firstUses, "built"), {"host: unloading"},
                                       ExitList(GetParam()),
                                       {"host: unloaded", "host: entry object still exists", "host: main returns"}})));
}

// Left loaded, the library's exit list runs once when the process ends.
TEST_P(LibraryLifetime, ProcessEndRunsTheExitListOnce) {
  EXPECT_THAT(RunHost(L"exit"),
              ElementsAreArray(Concat({UntilFirstCall(), Lines(GetParam().firstUses, "built"), {"host: main returns"},
                                       ExitList(GetParam())})));
}

INSTANTIATE_TEST_SUITE_P(Orders, LibraryLifetime, ::testing::Values(kPromptTableFirst, kAboutBoxFirst),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
