// The seams of Files.h, shared by both backends: creation times given by
// tests (or noted when a file is created while the test clock runs) are
// answered before the file system is asked; files marked in use fail as a
// file held open by another program does. Also the retry of a replace that
// meets a file in use.
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/Files.h"
#include "platform/common/Backend.h"

namespace tbx::platform {
namespace {
struct CreationTimes {
  std::mutex mutex;
  std::map<std::wstring, UtcTicks> times;
  std::set<std::wstring> inUse;
};
CreationTimes& State() {
  // Never destroyed: destructors on the exit list and the about-box
  // loader, which outlives it, may still ask.
  static CreationTimes* const state = new CreationTimes;
  return *state;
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

void SetFileInUseForTesting(const std::wstring& path, bool inUse) {
  std::lock_guard<std::mutex> lock(State().mutex);
  if (inUse) {
    State().inUse.insert(path);
  } else {
    State().inUse.erase(path);
  }
}

namespace detail {

bool FileInUseForTesting(const std::wstring& path) {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().inUse.count(path) != 0;
}

bool ReplaceRetryingWhileInUse(const std::function<ReplaceOutcome()>& attempt) {
  // A reader (a virus scanner, an editor, another process of ours) keeps a
  // file open only briefly; a second covers that without keeping a caller
  // waiting noticeably when the file stays locked.
  constexpr int kAttempts = 50;
  constexpr auto kPause = std::chrono::milliseconds(20);
  for (int i = 0; i < kAttempts; ++i) {
    if (i > 0) std::this_thread::sleep_for(kPause);
    const ReplaceOutcome outcome = attempt();
    if (outcome == ReplaceOutcome::Replaced) return true;
    if (outcome == ReplaceOutcome::Failed) return false;
  }
  return false;
}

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
