// What every benchmark program shares: a private sandbox for the
// component's folders and registry, a console reporter that keeps each
// benchmark's median, and a main that runs the benchmarks as repeated,
// interleaved rounds and then prints the ratios of the medians.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tbx::bench {

// While alive: the three known folders (LocalAppData, CommonAppData,
// CommonProgramFilesX86) and the registry store under a fresh temporary
// folder, removed with its contents at destruction, and no record file for
// the analytics stand-in. Nothing a benchmark does reaches the user's own
// folders, registry or files.
class Sandbox {
 public:
  explicit Sandbox(const std::string& name);
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  const std::filesystem::path& Root() const { return m_root; }

 private:
  std::filesystem::path m_root;
};

// Console output as usual; besides, the median aggregate of every
// benchmark, by its name with arguments ("BM_Find/1000"), in nanoseconds.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  explicit MedianReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  std::optional<double> MedianNs(const std::string& name) const;

 private:
  std::map<std::string, double> m_medians;
};

// One line: "<label>: <subject> / <reference> = <ratio>x (target <= <target>x) ok|OVER"
// (without a target: "(no target)"), or why it cannot be given (a side not
// run, filtered out or not built).
void PrintRatio(const MedianReporter& medians, const std::string& label, const std::string& subject,
                const std::string& reference, std::optional<double> target);

// Runs the benchmarks with these defaults, which the command line may
// override: 9 repetitions, only their aggregates reported, repetitions of
// all benchmarks interleaved in random order (so a busy moment of the
// machine weighs on both sides of a ratio alike). Benchmarks that set their
// own repetitions keep them. Then calls `summary` with the medians.
int RunBenchmarks(int argc, char** argv, const std::function<void(const MedianReporter&)>& summary);

}  // namespace tbx::bench
