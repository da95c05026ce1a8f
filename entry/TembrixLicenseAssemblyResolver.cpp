#include "entry/TembrixLicenseAssemblyResolver.h"

#include <mutex>

#include "entry/TargetFrameworkName.h"
#include "platform/Files.h"
#include "platform/ModuleLoading.h"
#include "platform/Paths.h"
#include "runtime/AppDomain.h"
#include "runtime/AssemblyName.h"
#include "runtime/RuntimeExceptions.h"

using tbx::ManagedString;
using tbx::runtime::AppDomain;
using tbx::runtime::AssemblyRef;
using tbx::runtime::ResolveEventArgs;

bool TembrixLicenseAssemblyResolver::s_bRegistered = false;

namespace {

constexpr const wchar_t* kSiblingNames[] = {L"moltravo",     L"TembrixAnalytics",     L"TembrixWeb",     L"Brisquel",
                                            L"moltravo.net", L"TembrixAnalytics.net", L"TembrixWeb.net", L"Brisquel.net"};

std::mutex& RegistrationLock() {
  static std::mutex lock;
  return lock;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

// Ordinal comparison without regard to case, unit by unit.
bool EqualsOrdinalIgnoreCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    wchar_t x = a[i], y = b[i];
    if (x >= L'a' && x <= L'z') x = static_cast<wchar_t>(x - L'a' + L'A');
    if (y >= L'a' && y <= L'z') y = static_cast<wchar_t>(y - L'a' + L'A');
    if (x != y) return false;
  }
  return true;
}

// The folder name of the target framework of the loaded assembly at `path`;
// null when there is no file, no loaded assembly there or no usable
// attribute. The file itself is never loaded here.
ManagedString GetTargetFrameworkFromAssembly(const std::wstring& path) {
  try {
    if (!tbx::platform::FileExists(path)) return std::nullopt;
    for (const AssemblyRef& assembly : AppDomain::CurrentDomain().GetAssemblies()) {
      if (assembly->Location() && EqualsOrdinalIgnoreCase(*assembly->Location(), path))
        return tbx::entry::TargetFrameworkFolderName(assembly->TargetFramework());
    }
  } catch (...) {
  }
  return std::nullopt;
}

std::wstring ModuleFile(const std::wstring& folder, const std::wstring& simpleName) {
  return folder + tbx::platform::PathSeparator() + simpleName + tbx::platform::ModuleFileSuffix();
}

// The file that would hold the requested library; empty for none.
std::wstring CandidatePath(const std::wstring& simpleName, const std::wstring& requesterLocation) {
  const std::wstring folder = tbx::platform::ParentPath(requesterLocation);
  if (folder.empty()) return std::wstring();
  for (const wchar_t* sibling : kSiblingNames) {
    if (simpleName == sibling) return ModuleFile(folder, simpleName);
  }
  const std::wstring requesterName = tbx::runtime::FileNameWithoutExtension(requesterLocation);
  if (StartsWith(requesterName, L"Tembrix") && StartsWith(simpleName, L"Microsoft.Identity")) {
    const ManagedString framework = GetTargetFrameworkFromAssembly(requesterLocation);
    if (!tbx::IsBlank(framework)) return ModuleFile(folder + tbx::platform::PathSeparator() + *framework, simpleName);
  }
  return std::wstring();
}

AssemblyRef ResolveEvent(const void* /*sender*/, const ResolveEventArgs* args) {
  if (args == nullptr || !args->Name()) return nullptr;
  std::wstring candidate;
  try {
    const std::wstring simpleName = tbx::runtime::SimpleNameOf(args->Name());
    ManagedString location;
    if (args->RequestingAssembly()) location = args->RequestingAssembly()->Location();
    if (!location) location = AppDomain::ComponentAssembly()->Location();
    if (!location || location->empty()) return nullptr;
    candidate = CandidatePath(simpleName, *location);
  } catch (...) {
    return nullptr;
  }
  if (candidate.empty() || !tbx::platform::FileExists(candidate)) return nullptr;
  return AppDomain::CurrentDomain().LoadFrom(candidate);
}

}  // namespace

bool TembrixLicenseAssemblyResolver::RegisterResolver() {
  std::lock_guard<std::mutex> guard(RegistrationLock());
  if (s_bRegistered) return false;
  AppDomain::CurrentDomain().AddAssemblyResolve(&ResolveEvent);
  s_bRegistered = true;
  return true;
}

bool TembrixLicenseAssemblyResolver::UnregisterResolver() {
  std::lock_guard<std::mutex> guard(RegistrationLock());
  if (!s_bRegistered) return false;
  AppDomain::CurrentDomain().RemoveAssemblyResolve(&ResolveEvent);
  s_bRegistered = false;
  return true;
}

bool TembrixLicenseAssemblyResolver::IsRegistered() {
  std::lock_guard<std::mutex> guard(RegistrationLock());
  return s_bRegistered;
}
