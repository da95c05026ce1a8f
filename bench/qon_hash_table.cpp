// QonHashTable<int, wstring> against std::unordered_map<int, wstring>:
// insertion of N keys into an empty table, and finding every one of N keys in
// a filled table, for N = 1k, 10k and 100k. After the runs a table of the
// ratios (Qon time / std time) is printed; the goal for find is at most 1.2.
// With --benchmark_repetitions the ratio is taken between the medians; on a
// busy machine --benchmark_repetitions=9 --benchmark_enable_random_interleaving
// gives steadier figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/QonHashTable.h"

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};

// Distinct keys in random order (the prompt numbers are sparse, not dense),
// each with a short text like a prompt's.
struct Data {
  std::vector<int> keys;
  std::vector<int> lookupOrder;
  std::vector<std::wstring> texts;
};

const Data& DataFor(int n) {
  static std::map<int, Data> cache;
  Data& d = cache[n];
  if (d.keys.empty()) {
    std::mt19937 rng(12345u + static_cast<unsigned>(n));
    std::vector<int> all(static_cast<std::size_t>(n) * 4);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    std::shuffle(all.begin(), all.end(), rng);
    d.keys.assign(all.begin(), all.begin() + n);
    d.lookupOrder = d.keys;
    std::shuffle(d.lookupOrder.begin(), d.lookupOrder.end(), rng);
    for (int key : d.keys) d.texts.push_back(L"Prompt text number " + std::to_wstring(key));
  }
  return d;
}

void BM_QonInsert(benchmark::State& state) {
  const Data& d = DataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QonIntStringTable table(0, 8);
    for (std::size_t i = 0; i < d.keys.size(); ++i) table.insert(QonIntStringTuple(d.keys[i], d.texts[i]));
    benchmark::DoNotOptimize(table);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdInsert(benchmark::State& state) {
  const Data& d = DataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::unordered_map<int, std::wstring> table;
    for (std::size_t i = 0; i < d.keys.size(); ++i) table.insert({d.keys[i], d.texts[i]});
    benchmark::DoNotOptimize(table);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_QonFind(benchmark::State& state) {
  const Data& d = DataFor(static_cast<int>(state.range(0)));
  QonIntStringTable table(0, 8);
  for (std::size_t i = 0; i < d.keys.size(); ++i) table.insert(QonIntStringTuple(d.keys[i], d.texts[i]));
  for (auto _ : state) {
    std::size_t total = 0;
    for (int key : d.lookupOrder) {
      QonIntStringTable::iterator it = table.find(key);
      if (it != table.end()) total += (*it).data.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdFind(benchmark::State& state) {
  const Data& d = DataFor(static_cast<int>(state.range(0)));
  std::unordered_map<int, std::wstring> table;
  for (std::size_t i = 0; i < d.keys.size(); ++i) table.insert({d.keys[i], d.texts[i]});
  for (auto _ : state) {
    std::size_t total = 0;
    for (int key : d.lookupOrder) {
      auto it = table.find(key);
      if (it != table.end()) total += it->second.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SizeArgs(benchmark::internal::Benchmark* b) {
  for (int n : kSizes) b->Arg(n);
}

BENCHMARK(BM_QonInsert)->Apply(SizeArgs);
BENCHMARK(BM_StdInsert)->Apply(SizeArgs);
BENCHMARK(BM_QonFind)->Apply(SizeArgs);
BENCHMARK(BM_StdFind)->Apply(SizeArgs);

// The console output, plus the real time of every run kept by name.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    for (const Run& run : reports) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times_[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
      }
    }
    ConsoleReporter::ReportRuns(reports);
  }

  void PrintRatios() const {
    std::printf("\nQonHashTable / std::unordered_map (median real time; find goal <= 1.20)\n");
    std::printf("%-8s %10s %10s\n", "keys", "insert", "find");
    for (int n : kSizes) {
      std::printf("%-8d %10s %10s\n", n, Ratio("Insert", n).c_str(), Ratio("Find", n).c_str());
    }
  }

 private:
  std::string Ratio(const std::string& op, int n) const {
    const auto qon = times_.find("BM_Qon" + op + "/" + std::to_string(n));
    const auto base = times_.find("BM_Std" + op + "/" + std::to_string(n));
    if (qon == times_.end() || base == times_.end()) return "-";
    const double baseTime = Median(base->second);
    if (baseTime <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", Median(qon->second) / baseTime);
    return text;
  }

  static double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t mid = times.size() / 2;
    return times.size() % 2 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
  }

  // Every repetition's time, by benchmark name.
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
