#include "runtime/Assembly.h"

#include "platform/Module.h"

namespace tbx::runtime {

Assembly::Assembly(std::wstring simpleName, ManagedString location, ManagedString targetFramework, void* module)
    : simpleName_(std::move(simpleName)),
      location_(std::move(location)),
      targetFramework_(std::move(targetFramework)),
      module_(module) {}

void* Assembly::FindExport(const char* name) const { return platform::FindModuleSymbol(module_, name); }

}  // namespace tbx::runtime
