#include "entry/ApplicationPrompts.h"

#include <mutex>

namespace tbx::entry {
namespace {

struct State {
  std::mutex lock;
  std::optional<ApplicationPrompts> first;
};

// Never destroyed: sign-in may ask during shutdown.
State& TheState() {
  static State* state = new State;
  return *state;
}

}  // namespace

void NoteApplicationPromptsLoaded(const std::wstring& tableName, int language) {
  State& state = TheState();
  std::lock_guard<std::mutex> guard(state.lock);
  if (!state.first) state.first = ApplicationPrompts{tableName, language};
}

std::optional<ApplicationPrompts> LoadedApplicationPrompts() {
  State& state = TheState();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.first;
}

}  // namespace tbx::entry

namespace tbx::entry {

void ResetApplicationPromptsForTesting() {
  State& state = TheState();
  std::lock_guard<std::mutex> guard(state.lock);
  state.first.reset();
}

}  // namespace tbx::entry
