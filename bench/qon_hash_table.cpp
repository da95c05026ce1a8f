// QonHashTable<int, wstring> against std::unordered_map<int, wstring>:
// insertion of N keys into an empty table, and finding every one of N keys in
// a filled table, for N = 1k, 10k and 100k. After the runs the ratios of the
// medians (Qon time / std time) are printed; the target for find is at most
// 1.2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/common/BenchSupport.h"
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

std::string Named(const char* text, int n) {
  std::string name = text;
  name += std::to_string(n);
  return name;
}

void Summary(const tbx::bench::MedianReporter& medians) {
  for (int n : kSizes) {
    tbx::bench::PrintRatio(medians, Named("QonHashTable / std::unordered_map, insert of keys: ", n),
                           Named("BM_QonInsert/", n), Named("BM_StdInsert/", n), std::nullopt);
    tbx::bench::PrintRatio(medians, Named("QonHashTable / std::unordered_map, find of keys: ", n),
                           Named("BM_QonFind/", n), Named("BM_StdFind/", n), 1.2);
  }
}

}  // namespace

int main(int argc, char** argv) { return tbx::bench::RunBenchmarks(argc, argv, Summary); }
