// Creating a command event and sending it through the analytics manager to
// the recording stand-in of the analytics library. Target: under 5 us per
// event (median). The registry and folders are redirected to a temporary
// folder, so the run never touches the user's own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "TembrixAnalytics/TbTelemetryRecorder.h"
#include "managed/TembrixAnalyticsManagerCs.h"
#include "platform/KnownFolders.h"
#include "platform/Registry.h"

namespace {

using Tembrix::Protection::Managed::TembrixAnalyticsManagerCs;

struct Isolation {
  std::filesystem::path root;
  Isolation() {
    root = std::filesystem::temp_directory_path() /
           ("tbx-bench-analytics-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(root);
    tbx::platform::SetRegistryTestRoot((root / "Registry").wstring());
    tbx::platform::SetKnownFolderOverride(tbx::platform::KnownFolder::LocalAppData, (root / "LocalAppData").wstring());
  }
  ~Isolation() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

void BM_CreateAndSendCommandEvent(benchmark::State& state) {
  static Isolation isolation;
  auto manager = TembrixAnalyticsManagerCs::GetAnalytics(std::wstring(L"BenchApp"), std::wstring(L"1.0.0"), 0,
                                                         std::nullopt);
  const tbx::ManagedString command = std::wstring(L"Open");
  const tbx::ManagedString module = std::wstring(L"Draw");
  std::size_t sinceClear = 0;
  for (auto _ : state) {
    auto e = manager->CreateCommandEvent(command, module);
    manager->SendEvent(e);
    benchmark::DoNotOptimize(e);
    if (++sinceClear == 256) {  // keep the recorder's memory bounded
      Tembrix::Analytics::TbTelemetryRecorder::Clear();
      sinceClear = 0;
    }
  }
  Tembrix::Analytics::TbTelemetryRecorder::Clear();
}
BENCHMARK(BM_CreateAndSendCommandEvent)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
