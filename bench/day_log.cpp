// Day log: the cost of keeping one entry (the level rule passes, so the
// folder checks and the clock are included) and of SaveLog for 100k
// entries, against one fwrite of the same bytes into the same folder (the
// physical limit of the save). Everything lives in a temporary folder with
// a private registry; the real clock and time zone are used.
//
// The single write is timed twice: back to back (BM_SingleFwrite100k: the
// file's pages and the source bytes stay hot in the caches from one
// iteration to the next), and after the same untimed work that precedes
// each timed SaveLog (BM_SingleFwrite100kAfterFill: the old file deleted,
// 100k entries kept, the written file read back; the source bytes are
// touched just before the write, so they are at least as hot as SaveLog's
// buffer). The second is the like-for-like limit of a save; both ratios
// are printed.
//
// Targets: a kept entry under 2 us (median); SaveLog within 1.5x of the
// single write.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "foundation/LoggerInternals.h"
#include "managed/Logger.h"
#include "platform/Files.h"
#include "platform/KnownFolders.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

namespace {

using Tembrix::Protection::Managed::LogActionCode;
using Tembrix::Protection::Managed::Logger;
namespace fs = std::filesystem;

constexpr int kBatch = 100000;

struct Sandbox {
  fs::path root;
  Sandbox() {
    root = fs::temp_directory_path() / ("tbx-bench-day-log-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "LocalAppData");
    tbx::platform::SetKnownFolderOverride(tbx::platform::KnownFolder::LocalAppData, (root / "LocalAppData").wstring());
    tbx::platform::SetRegistryTestRoot((root / "Registry").wstring());
  }
  ~Sandbox() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Sandbox& TheSandbox() {
  static Sandbox sandbox;
  return sandbox;
}

const std::wstring kMessage = L"Silent sign-in failed: AADB2C90077 the user has no existing session";

void FillBatch() {
  for (int i = 0; i < kBatch; ++i) {
    if (i % 4 == 3)
      Logger::LogAction(kMessage, static_cast<LogActionCode>(i));
    else
      Logger::LogError(kMessage);
  }
}

void BM_KeepEntry(benchmark::State& state) {
  TheSandbox();
  tbx::daylog::ResetLoggerForTesting();
  Logger::CountEntries();  // the first use reads the level and scans the folder
  std::int64_t kept = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Logger::LogError(kMessage));
    if (++kept % kBatch == 0) {
      state.PauseTiming();
      tbx::daylog::ResetLoggerForTesting();
      Logger::CountEntries();
      state.ResumeTiming();
    }
  }
  tbx::daylog::ResetLoggerForTesting();
}
BENCHMARK(BM_KeepEntry)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kNanosecond);

// The folder check alone, as every kept entry makes it: the floor of a
// kept entry on this machine.
void BM_LogsFolderCheck(benchmark::State& state) {
  TheSandbox();
  tbx::daylog::ResetLoggerForTesting();
  const std::wstring logs = tbx::platform::ParentPath(Logger::GenerateLogFilePath().value_or(L""));
  for (auto _ : state) benchmark::DoNotOptimize(tbx::platform::DirectoryExists(logs));
  tbx::daylog::ResetLoggerForTesting();
}
BENCHMARK(BM_LogsFolderCheck)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kNanosecond);

std::wstring TodaysFile() { return Logger::GenerateLogFilePath().value_or(L""); }

void BM_SaveLog100k(benchmark::State& state) {
  TheSandbox();
  tbx::daylog::ResetLoggerForTesting();
  const std::wstring file = TodaysFile();
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tbx::platform::DeleteFileAt(file);
    FillBatch();
    state.ResumeTiming();
    if (!Logger::SaveLog()) state.SkipWithError("SaveLog failed");
    state.PauseTiming();
    bytes = tbx::platform::ReadWholeFile(file).value_or("").size();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  tbx::daylog::ResetLoggerForTesting();
}
BENCHMARK(BM_SaveLog100k)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_SingleFwrite100k(benchmark::State& state) {
  TheSandbox();
  tbx::daylog::ResetLoggerForTesting();
  const std::wstring file = TodaysFile();
  // The very bytes SaveLog writes for the batch.
  tbx::platform::DeleteFileAt(file);
  FillBatch();
  Logger::SaveLog();
  const std::string bytes = tbx::platform::ReadWholeFile(file).value_or("");
  const std::string target = tbx::platform::NativePathBytes(file + L".raw");
  for (auto _ : state) {
    state.PauseTiming();
    std::remove(target.c_str());
    state.ResumeTiming();
    std::FILE* f = std::fopen(target.c_str(), "ab");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) state.SkipWithError("fwrite failed");
    if (f) std::fclose(f);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes.size()) * state.iterations());
  tbx::daylog::ResetLoggerForTesting();
}
BENCHMARK(BM_SingleFwrite100k)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_SingleFwrite100kAfterFill(benchmark::State& state) {
  TheSandbox();
  tbx::daylog::ResetLoggerForTesting();
  const std::wstring file = TodaysFile();
  tbx::platform::DeleteFileAt(file);
  FillBatch();
  Logger::SaveLog();
  const std::string bytes = tbx::platform::ReadWholeFile(file).value_or("");
  const std::wstring rawFile = file + L".raw";
  const std::string target = tbx::platform::NativePathBytes(rawFile);
  for (auto _ : state) {
    state.PauseTiming();
    std::remove(target.c_str());
    FillBatch();
    Logger::CreateLog(file);  // drops the batch unwritten
    unsigned sum = 0;
    for (const char c : bytes) sum += static_cast<unsigned char>(c);
    benchmark::DoNotOptimize(sum);
    state.ResumeTiming();
    std::FILE* f = std::fopen(target.c_str(), "ab");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) state.SkipWithError("fwrite failed");
    if (f) std::fclose(f);
    state.PauseTiming();
    benchmark::DoNotOptimize(tbx::platform::ReadWholeFile(rawFile).value_or("").size());
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes.size()) * state.iterations());
  tbx::daylog::ResetLoggerForTesting();
}
BENCHMARK(BM_SingleFwrite100kAfterFill)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// Console output plus the medians, for the ratio printed at the end.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& m = reporter.medians;
  if (m.count("BM_KeepEntry"))
    std::printf("\nkept entry, median: %.0f ns (target < 2000 ns)\n", m.at("BM_KeepEntry"));
  if (m.count("BM_LogsFolderCheck"))
    std::printf("of which at least the folder check, median: %.0f ns\n", m.at("BM_LogsFolderCheck"));
  for (const char* baseline : {"BM_SingleFwrite100k", "BM_SingleFwrite100kAfterFill"}) {
    if (m.count("BM_SaveLog100k") && m.count(baseline))
      std::printf("SaveLog 100k / %s, medians: %.2f ms / %.2f ms = %.2fx (target <= 1.5x)\n", baseline,
                  m.at("BM_SaveLog100k"), m.at(baseline), m.at("BM_SaveLog100k") / m.at(baseline));
  }
  benchmark::Shutdown();
  return 0;
}
