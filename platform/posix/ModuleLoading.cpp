#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/ModuleLoading.h"
#include "platform/Text.h"

namespace tbx::platform {

std::wstring ModuleFileSuffix() { return L".so"; }

std::wstring FullPath(const std::wstring& path) {
  if (path.empty() || path.front() == L'/') return path;
  char* current = ::getcwd(nullptr, 0);
  if (current == nullptr) return path;
  std::wstring full = FromUtf8(current);
  std::free(current);
  if (full.empty() || full.back() != L'/') full.push_back(L'/');
  return full + path;
}

std::optional<std::wstring> ModuleFileOfHandle(void* module) {
  if (module == nullptr) return std::nullopt;
  link_map* map = nullptr;
  if (::dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr ||
      map->l_name[0] == '\0')
    return std::nullopt;
  char resolved[PATH_MAX];
  if (::realpath(map->l_name, resolved) != nullptr) return FromUtf8(resolved);
  return FromUtf8(map->l_name);
}

std::wstring LastModuleLoadError() {
  const char* error = ::dlerror();
  if (error == nullptr || *error == '\0') return L"the module could not be loaded";
  return FromUtf8(error);
}

}  // namespace tbx::platform
