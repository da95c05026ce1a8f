// The component's own module file: the module holding this very code,
// unless a test has said otherwise.
#include <mutex>

#include "platform/Module.h"

namespace tbx::platform {
namespace {
struct ModuleOverride {
  std::mutex mutex;
  std::optional<std::wstring> path;
};
ModuleOverride& State() {
  // Never destroyed: destructors on the exit list and the about-box
  // loader, which outlives it, may still ask.
  static ModuleOverride* const state = new ModuleOverride;
  return *state;
}
// Its address marks the module the platform layer is linked into.
void ModuleAnchor() {}
}  // namespace

void SetComponentModuleFileOverride(std::optional<std::wstring> path) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().path = std::move(path);
}

std::optional<std::wstring> ComponentModuleFileOverride() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().path;
}

std::optional<std::wstring> ComponentModuleFile() {
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    if (State().path) return State().path;
  }
  return ModuleFileFromAddress(reinterpret_cast<const void*>(&ModuleAnchor));
}

}  // namespace tbx::platform
