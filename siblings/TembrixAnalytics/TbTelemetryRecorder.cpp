#include "TembrixAnalytics/TbTelemetryRecorder.h"

#include <atomic>
#include <mutex>

namespace Tembrix::Analytics {
namespace {

struct State {
  std::mutex mutex;
  std::vector<DeliveredEvent> delivered;
  std::vector<ClientCall> calls;
  std::atomic<bool> failConstruction{false};
  std::atomic<bool> failHandOver{false};
  std::atomic<bool> recording{true};
  std::atomic<int> nextId{1};
};

// Never destroyed: clients may still report while the process exits.
State& TheState() {
  static State* state = new State;
  return *state;
}

}  // namespace

std::vector<DeliveredEvent> TbTelemetryRecorder::Delivered() {
  std::lock_guard lock(TheState().mutex);
  return TheState().delivered;
}

std::vector<ClientCall> TbTelemetryRecorder::Calls() {
  std::lock_guard lock(TheState().mutex);
  return TheState().calls;
}

std::vector<ClientCall> TbTelemetryRecorder::CallsOf(const std::string& member, int client) {
  std::lock_guard lock(TheState().mutex);
  std::vector<ClientCall> out;
  for (const ClientCall& c : TheState().calls) {
    if (c.member == member && (client == 0 || c.client == client)) out.push_back(c);
  }
  return out;
}

void TbTelemetryRecorder::Clear() {
  std::lock_guard lock(TheState().mutex);
  TheState().delivered.clear();
  TheState().calls.clear();
}

void TbTelemetryRecorder::SetRecording(bool on) { TheState().recording = on; }

void TbTelemetryRecorder::FailConstruction(bool fail) { TheState().failConstruction = fail; }
void TbTelemetryRecorder::FailHandOver(bool fail) { TheState().failHandOver = fail; }
bool TbTelemetryRecorder::ConstructionFails() { return TheState().failConstruction; }
bool TbTelemetryRecorder::HandOverFails() { return TheState().failHandOver; }
int TbTelemetryRecorder::NextClientId() { return TheState().nextId++; }

void TbTelemetryRecorder::RecordDelivery(DeliveredEvent&& event) {
  if (!TheState().recording) return;
  std::lock_guard lock(TheState().mutex);
  TheState().delivered.push_back(std::move(event));
}

void TbTelemetryRecorder::RecordCall(ClientCall call) {
  if (!TheState().recording) return;
  std::lock_guard lock(TheState().mutex);
  TheState().calls.push_back(std::move(call));
}

}  // namespace Tembrix::Analytics
