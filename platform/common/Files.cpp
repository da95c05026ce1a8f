// The creation-time seam of Files.h, shared by both backends: times given
// by tests (or noted when a file is created while the test clock runs) are
// answered before the file system is asked.
#include <map>
#include <mutex>

#include "platform/Files.h"
#include "platform/common/Backend.h"

namespace tbx::platform {
namespace {
struct CreationTimes {
  std::mutex mutex;
  std::map<std::wstring, UtcTicks> times;
};
CreationTimes& State() {
  static CreationTimes state;
  return state;
}
}  // namespace

void SetTestFileCreationTime(const std::wstring& path, std::optional<UtcTicks> creation) {
  std::lock_guard<std::mutex> lock(State().mutex);
  if (creation) {
    State().times[path] = *creation;
  } else {
    State().times.erase(path);
  }
}

std::optional<UtcTicks> FileCreationTime(const std::wstring& path) {
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    const auto found = State().times.find(path);
    if (found != State().times.end()) {
      if (FileExists(path)) return found->second;
      return std::nullopt;
    }
  }
  return backend::SystemFileCreationTime(path);
}

namespace detail {

void NoteFileCreated(const std::wstring& path) {
  if (!TestClockActive()) return;
  const UtcTicks now = UtcNow();
  std::lock_guard<std::mutex> lock(State().mutex);
  State().times[path] = now;
}

void NoteFileDeleted(const std::wstring& path) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().times.erase(path);
}

}  // namespace detail
}  // namespace tbx::platform
