#include "runtime/AppDomain.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/Module.h"
#include "platform/ModuleLoading.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "runtime/AssemblyName.h"
#include "runtime/RuntimeExceptions.h"

namespace tbx::runtime {
namespace {

constexpr wchar_t kComponentTargetFramework[] = L".NETFramework,Version=4.8";

ManagedString TargetFrameworkOf(void* module) {
  using Descriptor = const char* (*)();
  void* found = platform::FindModuleSymbol(module, kTargetFrameworkExport);
  if (found == nullptr) return std::nullopt;
  const char* text = reinterpret_cast<Descriptor>(found)();
  if (text == nullptr) return std::nullopt;
  return platform::FromUtf8(text);
}

std::wstring NotFoundMessage(const std::wstring& what) {
  return L"Could not load file or assembly '" + what +
         L"' or one of its dependencies. The system cannot find the file specified.";
}

}  // namespace

AppDomain& AppDomain::CurrentDomain() {
  static AppDomain* domain = new AppDomain;
  return *domain;
}

AssemblyRef AppDomain::ComponentAssembly() {
  const std::optional<std::wstring> file = platform::ComponentModuleFile();
  const std::wstring name = file ? FileNameWithoutExtension(*file) : std::wstring();
  return std::make_shared<Assembly>(name, file, std::wstring(kComponentTargetFramework));
}

void AppDomain::AddAssemblyResolve(ResolveEventHandler handler) {
  if (handler == nullptr) return;
  std::lock_guard<std::mutex> guard(lock_);
  handlers_.push_back(handler);
}

void AppDomain::RemoveAssemblyResolve(ResolveEventHandler handler) {
  std::lock_guard<std::mutex> guard(lock_);
  const auto last = std::find(handlers_.rbegin(), handlers_.rend(), handler);
  if (last != handlers_.rend()) handlers_.erase(std::next(last).base());
}

bool AppDomain::HasAssemblyResolve(ResolveEventHandler handler) const {
  std::lock_guard<std::mutex> guard(lock_);
  return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

AssemblyRef AppDomain::OnAssemblyResolve(const ManagedString& name, const AssemblyRef& requestingAssembly) {
  std::vector<ResolveEventHandler> handlers;
  {
    std::lock_guard<std::mutex> guard(lock_);
    handlers = handlers_;
  }
  const ResolveEventArgs args(name, requestingAssembly);
  for (const ResolveEventHandler handler : handlers) {
    if (AssemblyRef answer = handler(this, &args)) return answer;
  }
  return nullptr;
}

std::vector<AssemblyRef> AppDomain::GetAssemblies() const {
  std::vector<AssemblyRef> all{ComponentAssembly()};
  std::lock_guard<std::mutex> guard(lock_);
  for (const auto& entry : loaded_) all.push_back(entry.second);
  return all;
}

AssemblyRef AppDomain::LoadFrom(const std::wstring& path) {
  const std::wstring full = platform::FullPath(path);
  if (full.empty() || !platform::FileExists(full)) throw FileNotFoundException(NotFoundMessage(path));
  void* module = platform::LoadModuleFromPath(full);
  if (module == nullptr) {
    throw BadImageFormatException(L"Could not load file or assembly '" + path + L"'. " +
                                  platform::LastModuleLoadError());
  }
  std::lock_guard<std::mutex> guard(lock_);
  for (const auto& entry : loaded_) {
    if (entry.first == module) return entry.second;
  }
  const std::wstring location = platform::ModuleFileOfHandle(module).value_or(full);
  auto assembly = std::make_shared<Assembly>(FileNameWithoutExtension(location), location,
                                             TargetFrameworkOf(module), module);
  loaded_.emplace_back(module, assembly);
  return assembly;
}

AssemblyRef AppDomain::Load(const ManagedString& assemblyName, const AssemblyRef& requestingAssembly) {
  const std::wstring simpleName = SimpleNameOf(assemblyName);
  const std::wstring hostFolder = platform::ParentPath(platform::CurrentExecutablePath());
  if (!hostFolder.empty()) {
    const std::wstring candidate = platform::JoinPath(hostFolder, {simpleName + platform::ModuleFileSuffix()});
    if (platform::FileExists(candidate)) return LoadFrom(candidate);
  }
  if (AssemblyRef answer = OnAssemblyResolve(assemblyName, requestingAssembly)) return answer;
  throw FileNotFoundException(NotFoundMessage(*assemblyName));
}

}  // namespace tbx::runtime
