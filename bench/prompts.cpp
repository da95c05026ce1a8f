// The prompt table: building the instance and one token table from a
// strings database of 20,000 prompts, against a bare prepare/step/
// column_text16 loop over the same rows in the same run (target: within
// 1.3x), and GetPrompt of a text holding three placeholders (target: under
// 1 us median).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/DebugOutput.h"
#include "platform/Module.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "prompts/CPrompts.h"

struct CPromptsTestAccess {
  static CPrompts* Create(int iLanguage) { return new CPrompts(iLanguage); }
  static void Destroy(CPrompts* prompts) { delete prompts; }
};

namespace {

constexpr int kRows = 20000;
constexpr int kDeutsch = 3;
const std::wstring kProduct = L"Product";

void Exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
}

// A temporary module folder holding "TembrixLicenseWizard.adb" with 20,000
// prompts in "ErrorMessages" and 20,000 in the token table.
class BenchDatabase {
 public:
  BenchDatabase() {
    namespace fs = std::filesystem;
    m_folder = fs::temp_directory_path() / ("tbx-bench-prompts-" + std::to_string(std::random_device()()));
    fs::create_directories(m_folder);
    m_path = (m_folder / "TembrixLicenseWizard.adb").string();
    fs::remove(m_path);
    sqlite3* db = nullptr;
    sqlite3_open(m_path.c_str(), &db);
    Exec(db, "BEGIN");
    for (const char* table : {"ErrorMessages", "Product"}) {
      Exec(db, std::string("CREATE TABLE \"") + table +
                   "\" (\"ErrorNumber\" INTEGER, \"EnglishInternational\" TEXT, \"Deutsch\" TEXT, \"ErrorText\" TEXT)");
      if (std::string(table) == "Product") {
        // First, so that they win over the generated rows of the same number.
        Exec(db, "INSERT INTO \"Product\" VALUES (18041, 'Tembrix Quorvane', 'Tembrix Quorvane', 'Quorvane DEV')");
        Exec(db, "INSERT INTO \"Product\" VALUES (2001, 'Tembrix Ltd', 'Tembrix GmbH', 'Tembrix Ltd')");
      } else {
        Exec(db, "INSERT INTO \"ErrorMessages\" VALUES (0, '', '<SOFTWARE_NAME> <SOFTWARE_VERSION> von <COMPANY_NAME>', '')");
      }
      sqlite3_stmt* insert = nullptr;
      sqlite3_prepare_v2(db, (std::string("INSERT INTO \"") + table + "\" VALUES (?, ?, ?, ?)").c_str(), -1, &insert,
                         nullptr);
      for (int i = 1; i <= kRows; ++i) {
        const std::string en = "Prompt number " + std::to_string(i) + " of <SOFTWARE_NAME> by <COMPANY_NAME>.";
        const std::string de = "Meldung Nummer " + std::to_string(i) + " von <SOFTWARE_NAME>, <COMPANY_NAME>.";
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text(insert, 2, en.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, de.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, en.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
      }
      sqlite3_finalize(insert);
    }
    Exec(db, "COMMIT");
    sqlite3_close(db);
    tbx::platform::SetComponentModuleFileOverride(tbx::platform::FromUtf8((m_folder / "libTembrixInfo2.so").string()));
  }
  ~BenchDatabase() {
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  const std::string& Path() const { return m_path; }

 private:
  std::filesystem::path m_folder;
  std::string m_path;
};

BenchDatabase& Database() {
  static BenchDatabase database;
  return database;
}

// What building does, as bare SQLite calls: the same four reads (two of
// "ErrorMessages", two of the token table), each with its own read-only
// connection opened the same way, touching every text. (The temporary
// folder's name needs no URI escapes.)
void BM_BareSqliteLoop(benchmark::State& state) {
  const std::string path = Database().Path();
  const char* reads[][2] = {{"Deutsch", "ErrorMessages"}, {"ErrorText", "ErrorMessages"},
                            {"Deutsch", "Product"},       {"ErrorText", "Product"}};
  for (auto _ : state) {
    std::size_t units = 0;
    for (const auto& read : reads) {
      sqlite3* db = nullptr;
      // Opened as the reader opens a database without a "-wal" file beside it.
      sqlite3_open_v2(("file:" + path + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      const std::string sql = std::string("SELECT \"") + read[0] + "\", \"EnglishInternational\", \"ErrorNumber\" FROM \"" +
                              read[1] + "\"";
      sqlite3_stmt* stmt = nullptr;
      sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        const void* text = sqlite3_column_text16(stmt, 0);
        units += static_cast<std::size_t>(sqlite3_column_bytes16(stmt, 0));
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(sqlite3_column_int(stmt, 2));
      }
      sqlite3_finalize(stmt);
      sqlite3_close(db);
    }
    benchmark::DoNotOptimize(units);
  }
}
BENCHMARK(BM_BareSqliteLoop)->Unit(benchmark::kMillisecond);

void BM_BuildInstanceAndTokenTable(benchmark::State& state) {
  Database();
  for (auto _ : state) {
    CPrompts* prompts = CPromptsTestAccess::Create(kDeutsch);
    prompts->InitTokens(kProduct, kDeutsch, L"2.4.1");
    state.PauseTiming();
    CPromptsTestAccess::Destroy(prompts);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildInstanceAndTokenTable)->Unit(benchmark::kMillisecond);

void BM_GetPromptThreeTokens(benchmark::State& state) {
  Database();
  CPrompts* prompts = CPromptsTestAccess::Create(kDeutsch);
  prompts->InitTokens(kProduct, kDeutsch, L"2.4.1");
  std::wstring text;
  prompts->GetPrompt(0, kProduct, text);
  if (text != L"Tembrix Quorvane 2.4.1 von Tembrix GmbH") state.SkipWithError("unexpected text");
  for (auto _ : state) {
    prompts->GetPrompt(0, kProduct, text);
    benchmark::DoNotOptimize(text.data());
  }
  CPromptsTestAccess::Destroy(prompts);
}
BENCHMARK(BM_GetPromptThreeTokens);

// Prints the medians and the build/bare ratio after the console output.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        m_units[run.run_name.function_name] = benchmark::GetTimeUnitString(run.time_unit);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, value] : m_medians) std::printf("median %-32s %10.3f %s\n", name.c_str(), value, m_units[name]);
    const auto bare = m_medians.find("BM_BareSqliteLoop");
    const auto build = m_medians.find("BM_BuildInstanceAndTokenTable");
    if (bare != m_medians.end() && build != m_medians.end() && bare->second > 0) {
      std::printf("build / bare loop ratio: %.2f (target <= 1.30)\n", build->second / bare->second);
    }
  }

 private:
  std::map<std::string, double> m_medians;
  std::map<std::string, const char*> m_units;
};

}  // namespace

int main(int argc, char** argv) {
  tbx::platform::SetDebugOutputCapture([](std::string_view text) { std::fprintf(stderr, "%.*s", static_cast<int>(text.size()), text.data()); });
  // Medians of several repetitions unless the command line says otherwise.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=7";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  // Repetitions of the benchmarks take turns, so a busy machine weighs on
  // both sides of the ratio alike.
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, {repetitions.data(), aggregates.data(), interleave.data()});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
