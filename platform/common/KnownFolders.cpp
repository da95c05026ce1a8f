// Known-folder overrides (the test seam), in front of the backend's lookup.
#include <map>
#include <mutex>

#include "platform/KnownFolders.h"
#include "platform/common/Backend.h"

namespace tbx::platform {
namespace {
struct Overrides {
  std::mutex mutex;
  std::map<KnownFolder, std::optional<std::wstring>> paths;
};
Overrides& State() {
  // Never destroyed: destructors on the exit list and the about-box
  // loader, which outlives it, may still ask.
  static Overrides* const state = new Overrides;
  return *state;
}
// The override of a folder, when a test has set one (its value may be
// "no folder").
std::optional<std::optional<std::wstring>> OverrideOf(KnownFolder folder) {
  std::lock_guard<std::mutex> lock(State().mutex);
  const auto found = State().paths.find(folder);
  if (found == State().paths.end()) return std::nullopt;
  return std::optional<std::optional<std::wstring>>(std::in_place, found->second);
}
}  // namespace

std::optional<std::wstring> GetKnownFolderPath(KnownFolder folder) {
  if (auto overridden = OverrideOf(folder)) return *overridden;
  return backend::SystemKnownFolderPath(folder);
}

bool IsKnownFolderPath(KnownFolder folder, const std::wstring& path) {
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    const auto found = State().paths.find(folder);
    if (found != State().paths.end()) return found->second && *found->second == path;
  }
  return backend::SystemKnownFolderPathIs(folder, path);
}

std::optional<std::wstring> GetKnownFolderDefaultPath(KnownFolder folder) {
  if (auto overridden = OverrideOf(folder)) return *overridden;
  return backend::SystemKnownFolderDefaultPath(folder);
}

void SetKnownFolderOverride(KnownFolder folder, std::optional<std::wstring> path) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().paths[folder] = std::move(path);
}

void ClearKnownFolderOverride(KnownFolder folder) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().paths.erase(folder);
}

bool GetKnownFolderOverride(KnownFolder folder, std::optional<std::wstring>& path) {
  std::lock_guard<std::mutex> lock(State().mutex);
  const auto found = State().paths.find(folder);
  if (found == State().paths.end()) return false;
  path = found->second;
  return true;
}

void ClearKnownFolderOverrides() {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().paths.clear();
}

}  // namespace tbx::platform
