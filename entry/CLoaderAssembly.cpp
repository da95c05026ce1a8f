#include "entry/CLoaderAssembly.h"

#include <exception>
#include <string>

#include "entry/ModuleObjects.h"
#include "platform/DebugOutput.h"
#include "platform/Files.h"
#include "platform/KnownFolders.h"
#include "platform/LifetimeTrace.h"
#include "platform/ModuleLoading.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "runtime/AppDomain.h"
#include "runtime/AssemblyName.h"
#include "runtime/RuntimeExceptions.h"

using tbx::runtime::AppDomain;
using tbx::runtime::AssemblyRef;
using tbx::runtime::ResolveEventArgs;

namespace {

// The "Tembrix" folder under the default 32-bit common program files, with
// a trailing separator; empty when the system has no such folder.
std::wstring GetPATH() {
  const auto common = tbx::platform::GetKnownFolderDefaultPath(tbx::platform::KnownFolder::CommonProgramFilesX86);
  if (!common) return std::wstring();
  const wchar_t separator = tbx::platform::PathSeparator();
  return *common + separator + L"Tembrix" + separator;
}

std::wstring MessageOf(const std::exception& failure) {
  if (const auto* runtime = dynamic_cast<const tbx::runtime::RuntimeException*>(&failure)) return runtime->Message();
  return tbx::platform::FromUtf8(failure.what());
}

AssemblyRef licDomain_AssemblyResolve(const void* /*sender*/, const ResolveEventArgs* args) {
  if (args == nullptr) return nullptr;
  const std::wstring folder = GetPATH();
  if (folder.empty()) return nullptr;
  // Not guarded: a name that cannot be parsed fails the load that asked.
  const std::wstring candidate =
      folder + tbx::runtime::SimpleNameOf(args->Name()) + tbx::platform::ModuleFileSuffix();
  if (!tbx::platform::FileExists(candidate)) return nullptr;
  const std::string path = tbx::platform::ToUtf8(candidate);
  try {
    AssemblyRef assembly = AppDomain::CurrentDomain().LoadFrom(candidate);
    tbx::platform::OutputDebugText(("resolve and load assembly: " + path + "\n").c_str());
    return assembly;
  } catch (const std::exception& failure) {
    const std::string line =
        "failed load assembly: " + path + "\n\t-> " + tbx::platform::ToUtf8(MessageOf(failure));
    tbx::platform::OutputDebugText(line.c_str());
  }
  return nullptr;
}

#if defined(TBX_TRACE_LIFETIME)
// Test builds: built before, and so destroyed after, every other object of
// the module; notes whether the loader is still installed once the rest of
// the exit list has run.
bool g_loaderBuilt = false;

struct EndOfExitList {
  ~EndOfExitList() {
    if (!g_loaderBuilt) return;  // no domain to ask, and none to create now
    const bool installed = AppDomain::CurrentDomain().HasAssemblyResolve(&licDomain_AssemblyResolve);
    TBX_LIFETIME_TRACE("about-box loader", installed ? "resolver installed" : "resolver not installed");
  }
};
const EndOfExitList g_endOfExitList TBX_MODULE_OBJECT(kEndOfExitList);
#endif

}  // namespace

CLoaderAssembly::CLoaderAssembly() {
  PrepareManagedCode();
#if defined(TBX_TRACE_LIFETIME)
  g_loaderBuilt = true;
#endif
  TBX_LIFETIME_TRACE("about-box loader", "built");
}

void CLoaderAssembly::PrepareManagedCode() { AppDomain::CurrentDomain().AddAssemblyResolve(&licDomain_AssemblyResolve); }

void CLoaderAssembly::Init() {
  // No data and no destructor: nothing is registered for exit, so the
  // handler stays installed until the process ends. A construction that
  // throws leaves it unbuilt; the next call tries again.
  static CLoaderAssembly gLoaderAssembly;
  (void)gLoaderAssembly;
}
