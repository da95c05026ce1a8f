// Creating a command event through the native facade and sending it to the
// recording stand-in of the analytics library, against the floor of that
// work: building the same eight key/value pairs (the same texts) in a
// std::vector<std::pair<std::wstring, std::wstring>>. Target: within 2.5x,
// the stand-in's share included (its recorder is emptied every 256 events,
// timed, since the events and snapshots it keeps have to be freed some
// time). The
// managed manager's own create-and-send is measured too, without a target,
// to show what the facade adds.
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

void BM_NativeCreateAndSendCommandEvent(benchmark::State& state) {
  TembrixAnalyticsManager& manager = NativeManager();
  if (DeliveredPairs().size() != 8) state.SkipWithError("a command event should carry eight parameters");
  std::size_t sinceClear = 0;
  for (auto _ : state) {
    TelemetryEvent* e = manager.CreateCommandEvent(kCommand, kModule);
    manager.SendEvent(e);
    benchmark::DoNotOptimize(e);
    if (++sinceClear == kRecorderBatch) {
      TbTelemetryRecorder::Clear();
      sinceClear = 0;
    }
  }
  TbTelemetryRecorder::Clear();
}
BENCHMARK(BM_NativeCreateAndSendCommandEvent);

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
  std::size_t sinceClear = 0;
  for (auto _ : state) {
    auto e = manager->CreateCommandEvent(command, module);
    manager->SendEvent(e);
    benchmark::DoNotOptimize(e);
    if (++sinceClear == kRecorderBatch) {
      TbTelemetryRecorder::Clear();
      sinceClear = 0;
    }
  }
  TbTelemetryRecorder::Clear();
}
BENCHMARK(BM_ManagedCreateAndSendCommandEvent);

void Summary(const tbx::bench::MedianReporter& medians) {
  std::printf("command event parameters:");
  for (const auto& [key, value] : DeliveredPairs()) std::printf(" %ls", key.c_str());
  std::printf("\n");
  tbx::bench::PrintRatio(medians, "native command event created and sent / eight pairs in a vector",
                         "BM_NativeCreateAndSendCommandEvent", "BM_EightPairsInVector", 2.5);
  if (const auto managed = medians.MedianNs("BM_ManagedCreateAndSendCommandEvent"))
    std::printf("the managed manager's create and send alone: %.1f ns\n", *managed);
}

}  // namespace

int main(int argc, char** argv) { return tbx::bench::RunBenchmarks(argc, argv, Summary); }
