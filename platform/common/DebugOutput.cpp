// Debugger output with its capture seam; the backend only writes.
#include <memory>
#include <mutex>

#include "platform/DebugOutput.h"
#include "platform/common/Backend.h"

namespace tbx::platform {
namespace {
using Sink = std::function<void(std::string_view)>;
struct Capture {
  std::mutex mutex;
  std::shared_ptr<Sink> sink;
};
Capture& State() {
  // Never destroyed: destructors on the exit list and the about-box
  // loader, which outlives it, may still ask.
  static Capture* const state = new Capture;
  return *state;
}
}  // namespace

void OutputDebugText(const char* text) {
  if (text == nullptr) return;
  std::shared_ptr<Sink> sink;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    sink = State().sink;
  }
  // Called outside the lock, so a sink may itself write debugger output.
  if (sink) {
    (*sink)(std::string_view(text));
    return;
  }
  backend::SystemDebugOutput(text);
}

void SetDebugOutputCapture(std::function<void(std::string_view)> sink) {
  std::lock_guard<std::mutex> lock(State().mutex);
  if (sink) {
    State().sink = std::make_shared<Sink>(std::move(sink));
  } else {
    State().sink.reset();
  }
}

std::function<void(std::string_view)> DebugOutputCapture() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().sink ? *State().sink : Sink();
}

}  // namespace tbx::platform
