/*
 * Redirects the platform layer's folder and registry lookups to a throwaway folder, and turns a
 * Google Benchmark run into printed ratios. The library hands its results to MedianReporter, which
 * stores medians by name, and the summary callback reads them back, directly or through
 * PrintRatio. The redirection is held by the platform layer, not by the Sandbox, so a Sandbox must
 * exist before benchmarked code looks up a folder.
 */
#include "bench/common/BenchSupport.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string_view>

#include <unistd.h>

#include "platform/Environment.h"
#include "platform/KnownFolders.h"
#include "platform/Registry.h"

namespace tbx::bench {
namespace fs = std::filesystem;

Sandbox::Sandbox(const std::string& name) {
  std::random_device rd;
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // create_directory returns false when the folder already exists, so a taken name is not adopted:
  // the next attempt draws a new random number, while the time stamp stays the same.
  for (int attempt = 0; attempt < 100 && m_root.empty(); ++attempt) {
    const fs::path candidate =
        fs::temp_directory_path() / ("tbx-bench-" + name + "-" + std::to_string(rd()) + "-" + std::to_string(stamp));
    std::error_code ec;
    if (fs::create_directory(candidate, ec)) m_root = candidate;
  }
  if (m_root.empty()) throw std::runtime_error("cannot create a temporary folder");
  using platform::KnownFolder;
  for (const auto& [folder, sub] : {std::pair{KnownFolder::LocalAppData, "LocalAppData"},
                                    std::pair{KnownFolder::CommonAppData, "CommonAppData"},
                                    std::pair{KnownFolder::CommonProgramFilesX86, "CommonProgramFilesX86"}}) {
    fs::create_directories(m_root / sub);
    platform::SetKnownFolderOverride(folder, (m_root / sub).wstring());
  }
  platform::SetRegistryTestRoot((m_root / "Registry").wstring());
  // The analytics stand-in would append every event to the file this names.
  platform::SetEnvironmentValue(L"TEMBRIX_ANALYTICS_RECORD_FILE", std::nullopt);
}

Sandbox::~Sandbox() {
  std::error_code ec;
  // The error_code overload reports a failed deletion instead of throwing a filesystem error out
  // of the destructor.
  fs::remove_all(m_root, ec);
}

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
      const std::string& args = run.run_name.args;
      // The key leaves out the iteration and repetition suffixes of the printed name, so a
      // benchmark registered with Iterations(1) is still found as "BM_SaveLog100k". The multiplier
      // is units per second: a median of 2.5 ms gives 2.5 * 1e9 / 1e3 = 2,500,000 ns.
      m_medians[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

// Empty also for a benchmark run with a single repetition, since the library computes aggregates
// only from two or more.
std::optional<double> MedianReporter::MedianNs(const std::string& name) const {
  const auto found = m_medians.find(name);
  if (found == m_medians.end()) return std::nullopt;
  return found->second;
}

namespace {

std::string Duration(double ns) {
  char text[32];
  // Microseconds start at 10,000 ns, not 1,000: 9,500 prints as "9500.0 ns", 12,340 as "12.34 us".
  if (ns >= 1e6)
    std::snprintf(text, sizeof text, "%.3f ms", ns / 1e6);
  else if (ns >= 1e4)
    std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
  else
    std::snprintf(text, sizeof text, "%.1f ns", ns);
  return text;
}

// A reporter given to the library is not set up from its flags, so colour
// follows --benchmark_color as the library's own would (auto: a terminal).
benchmark::ConsoleReporter::OutputOptions ConsoleOptions(int argc, char** argv) {
  std::string_view color = "auto";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    constexpr std::string_view kFlag = "--benchmark_color=";
    if (arg.substr(0, kFlag.size()) == kFlag) color = arg.substr(kFlag.size());
  }
  const bool useColor = color == "auto" ? isatty(fileno(stdout)) != 0 : color == "true" || color == "yes" || color == "1";
  return useColor ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

}  // namespace

void PrintRatio(const MedianReporter& medians, const std::string& label, const std::string& subject,
                const std::string& reference, std::optional<double> target) {
  const std::optional<double> a = medians.MedianNs(subject);
  const std::optional<double> b = medians.MedianNs(reference);
  if (!a || !b || *b <= 0) {
    std::printf("%s: not measured (%s and %s both needed)\n", label.c_str(), subject.c_str(), reference.c_str());
    return;
  }
  const double ratio = *a / *b;
  char verdict[48] = "(no target)";
  // The unrounded ratio is compared: with a target of 1.5, a ratio of 1.504 prints as 1.50x and is
  // still OVER, while exactly 1.5 is ok.
  if (target) std::snprintf(verdict, sizeof verdict, "(target <= %.2fx) %s", *target, ratio <= *target ? "ok" : "OVER");
  std::printf("%s: %s / %s = %.2fx %s\n", label.c_str(), Duration(*a).c_str(), Duration(*b).c_str(), ratio, verdict);
}

int RunBenchmarks(int argc, char** argv, const std::function<void(const MedianReporter&)>& summary) {
  // args will point into these three strings, so they must stay alive and unchanged while it is in
  // use.
  std::string repetitions = "--benchmark_repetitions=9";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  // Before the caller's own arguments, so that those win.
  args.insert(args.begin() + 1, {repetitions.data(), aggregates.data(), interleave.data()});
  // Taken before the null terminator is appended, so that is not counted: a bare program name
  // gives 4.
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  MedianReporter reporter(ConsoleOptions(count, args.data()));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nMedians, same run:\n");
  summary(reporter);
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}

}  // namespace tbx::bench
