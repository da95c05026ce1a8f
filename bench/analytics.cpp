// Creating a command event through the native facade and sending it to the
// stand-in of the analytics library, against the floor of that work:
// building the same eight key/value pairs (the same texts) in a
// std::vector<std::pair<std::wstring, std::wstring>>. Target: within 2.5x,
// the stand-in's share included: it questions every event it is sent (name,
// a snapshot of the parameters, the pairing keys, the thread) as the
// library does, then lets it go.
//
// The stand-in's recorder, which tests read, would otherwise keep every
// event and snapshot; it is switched off for the timed runs. The same
// create-and-send with the recorder on (emptied every 256 events, timed)
// is measured too, without a target, as is the managed manager's own
// create-and-send, to show what the facade adds.
//
// The registry and folders are those of a temporary sandbox; the real clock
// stamps the events.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "TembrixAnalytics/TbTelemetryRecorder.h"
#include "TembrixAnalyticsManager.h"
#include "bench/common/BenchSupport.h"
#include "managed/TembrixAnalyticsManagerCs.h"

namespace {

using Tembrix::Analytics::TbTelemetryRecorder;
using Tembrix::Protection::Managed::TembrixAnalyticsManagerCs;
using Tembrix::Protection::Native::TelemetryEvent;
using Tembrix::Protection::Native::TembrixAnalyticsManager;

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

constexpr std::size_t kRecorderBatch = 256;
const wchar_t* const kApplication = L"BenchApp";
const wchar_t* const kVersion = L"1.0.0";
const wchar_t* const kCommand = L"Open";
const wchar_t* const kModule = L"Draw";

tbx::bench::Sandbox& TheSandbox() {
  static tbx::bench::Sandbox sandbox("analytics");
  return sandbox;
}

TembrixAnalyticsManager& NativeManager() {
  TheSandbox();
  static TembrixAnalyticsManager manager(kApplication, kVersion, 0, nullptr);
  return manager;
}

// The parameters of one command event as the stand-in received them.
const Pairs& DeliveredPairs() {
  static const Pairs pairs = [] {
    TbTelemetryRecorder::Clear();
    NativeManager().SendCommandEvent(kCommand, kModule);
    Pairs out;
    const auto delivered = TbTelemetryRecorder::Delivered();
    if (!delivered.empty())
      for (const auto& [key, value] : delivered.front().parameters) out.emplace_back(key.Text(), value.value_or(L""));
    TbTelemetryRecorder::Clear();
    return out;
  }();
  return pairs;
}

// Creates and sends one command event per round; with `recorded`, the
// recorder keeps them and is emptied every kRecorderBatch rounds.
template <class CreateAndSend>
void RunCreateAndSend(benchmark::State& state, bool recorded, CreateAndSend createAndSend) {
  if (DeliveredPairs().size() != 8) state.SkipWithError("a command event should carry eight parameters");
  TbTelemetryRecorder::Clear();
  TbTelemetryRecorder::SetRecording(recorded);
  std::size_t sinceClear = 0;
  for (auto _ : state) {
    createAndSend();
    if (recorded && ++sinceClear == kRecorderBatch) {
      TbTelemetryRecorder::Clear();
      sinceClear = 0;
    }
  }
  TbTelemetryRecorder::SetRecording(true);
  TbTelemetryRecorder::Clear();
}

void NativeCreateAndSend() {
  TelemetryEvent* e = NativeManager().CreateCommandEvent(kCommand, kModule);
  NativeManager().SendEvent(e);
  benchmark::DoNotOptimize(e);
}

void BM_NativeCreateAndSendCommandEvent(benchmark::State& state) { RunCreateAndSend(state, false, NativeCreateAndSend); }
BENCHMARK(BM_NativeCreateAndSendCommandEvent);

void BM_NativeCreateAndSendCommandEventRecorded(benchmark::State& state) {
  RunCreateAndSend(state, true, NativeCreateAndSend);
}
BENCHMARK(BM_NativeCreateAndSendCommandEventRecorded);

void BM_EightPairsInVector(benchmark::State& state) {
  const Pairs& source = DeliveredPairs();
  if (source.size() != 8) state.SkipWithError("a command event should carry eight parameters");
  for (auto _ : state) {
    Pairs pairs;  // grown as plain code grows it, no reserve
    for (const auto& [key, value] : source) pairs.emplace_back(key, value);
    benchmark::DoNotOptimize(pairs.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EightPairsInVector);

void BM_ManagedCreateAndSendCommandEvent(benchmark::State& state) {
  TheSandbox();
  auto manager = TembrixAnalyticsManagerCs::GetAnalytics(std::wstring(kApplication), std::wstring(kVersion), 0,
                                                         std::nullopt);
  const tbx::ManagedString command = std::wstring(kCommand);
  const tbx::ManagedString module = std::wstring(kModule);
  RunCreateAndSend(state, false, [&] {
    auto e = manager->CreateCommandEvent(command, module);
    manager->SendEvent(e);
    benchmark::DoNotOptimize(e);
  });
}
BENCHMARK(BM_ManagedCreateAndSendCommandEvent);

void Summary(const tbx::bench::MedianReporter& medians) {
  std::printf("command event parameters:");
  for (const auto& [key, value] : DeliveredPairs()) std::printf(" %ls", key.c_str());
  std::printf("\n");
  tbx::bench::PrintRatio(medians, "native command event created and sent / eight pairs in a vector",
                         "BM_NativeCreateAndSendCommandEvent", "BM_EightPairsInVector", 2.5);
  if (const auto recorded = medians.MedianNs("BM_NativeCreateAndSendCommandEventRecorded"))
    std::printf("the same with the recorder keeping every event: %.1f ns\n", *recorded);
  if (const auto managed = medians.MedianNs("BM_ManagedCreateAndSendCommandEvent"))
    std::printf("the managed manager's create and send alone: %.1f ns\n", *managed);
}

}  // namespace

int main(int argc, char** argv) { return tbx::bench::RunBenchmarks(argc, argv, Summary); }
