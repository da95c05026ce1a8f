#include "moltravo/AboutWindowRecorder.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace moltravo {
namespace {

struct State {
  std::mutex mutex;
  std::vector<WindowCreation> creations;
  std::vector<WindowCall> calls;
  std::vector<ShownDialog> shown;
  bool failCreation = false;
  std::string failMember;
  std::optional<bool> dialogResult = true;
  int nextWindow = 1;
};

// Never destroyed: windows may still report while the process exits.
State& TheState() {
  static State* state = new State;
  return *state;
}

}  // namespace

std::vector<WindowCreation> AboutWindowRecorder::Creations() {
  std::lock_guard lock(TheState().mutex);
  return TheState().creations;
}

std::vector<WindowCall> AboutWindowRecorder::Calls() {
  std::lock_guard lock(TheState().mutex);
  return TheState().calls;
}

std::vector<WindowCall> AboutWindowRecorder::CallsOf(const std::string& member, int window) {
  std::lock_guard lock(TheState().mutex);
  std::vector<WindowCall> out;
  for (const WindowCall& call : TheState().calls) {
    if (call.member == member && (window == 0 || call.window == window)) out.push_back(call);
  }
  return out;
}

std::vector<ShownDialog> AboutWindowRecorder::Shown() {
  std::lock_guard lock(TheState().mutex);
  return TheState().shown;
}

void AboutWindowRecorder::Clear() {
  std::lock_guard lock(TheState().mutex);
  TheState().creations.clear();
  TheState().calls.clear();
  TheState().shown.clear();
}

void AboutWindowRecorder::FailCreation(bool fail) {
  std::lock_guard lock(TheState().mutex);
  TheState().failCreation = fail;
}

void AboutWindowRecorder::FailMember(const std::string& member) {
  std::lock_guard lock(TheState().mutex);
  TheState().failMember = member;
}

void AboutWindowRecorder::SetDialogResult(std::optional<bool> result) {
  std::lock_guard lock(TheState().mutex);
  TheState().dialogResult = result;
}

int AboutWindowRecorder::RecordCreation(WindowCreation creation) {
  std::lock_guard lock(TheState().mutex);
  creation.window = TheState().nextWindow++;
  TheState().creations.push_back(creation);
  return creation.window;
}

void AboutWindowRecorder::RecordCall(WindowCall call) {
  std::lock_guard lock(TheState().mutex);
  const bool fails = call.member == TheState().failMember;
  const std::string member = call.member;
  TheState().calls.push_back(std::move(call));
  if (fails) throw std::runtime_error("moltravo: " + member + " failed");
}

void AboutWindowRecorder::RecordShown(ShownDialog shown) {
  std::lock_guard lock(TheState().mutex);
  TheState().shown.push_back(std::move(shown));
}

bool AboutWindowRecorder::CreationFails() {
  std::lock_guard lock(TheState().mutex);
  return TheState().failCreation;
}

std::optional<bool> AboutWindowRecorder::DialogResult() {
  std::lock_guard lock(TheState().mutex);
  return TheState().dialogResult;
}

}  // namespace moltravo
