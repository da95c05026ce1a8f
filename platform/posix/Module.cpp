// Module files and dynamic loading through the dynamic linker.
#include <dlfcn.h>
#include <link.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/Module.h"
#include "platform/Process.h"
#include "platform/Text.h"

namespace tbx::platform {

std::optional<std::wstring> ModuleFileFromAddress(const void* address) {
  if (address == nullptr) return std::nullopt;
  Dl_info info{};
  link_map* map = nullptr;
  if (::dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0) return std::nullopt;
  // The main program is named as it was started (possibly relative, or
  // not at all); its real path comes from the kernel.
  if (map == nullptr || map->l_name == nullptr || map->l_name[0] == '\0' || info.dli_fname == nullptr ||
      info.dli_fname[0] == '\0') {
    const std::wstring self = CurrentExecutablePath();
    if (self.empty()) return std::nullopt;
    return self;
  }
  char resolved[PATH_MAX];
  if (::realpath(info.dli_fname, resolved) != nullptr) return FromUtf8(resolved);
  return FromUtf8(info.dli_fname);
}

void* LoadModuleFromPath(const std::wstring& path) {
  if (path.empty()) return nullptr;
  return ::dlopen(ToUtf8(path).c_str(), RTLD_NOW);
}

bool UnloadModule(void* module) { return module != nullptr && ::dlclose(module) == 0; }

bool IsModuleLoaded(const std::wstring& path) {
  if (path.empty()) return false;
  void* module = ::dlopen(ToUtf8(path).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (module == nullptr) return false;
  ::dlclose(module);  // the reference the query took
  return true;
}

void* FindModuleSymbol(void* module, const char* name) {
  if (module == nullptr || name == nullptr) return nullptr;
  return ::dlsym(module, name);
}

void* FindModuleExport(void* module, unsigned /*ordinal*/, const char* name) { return FindModuleSymbol(module, name); }

}  // namespace tbx::platform
