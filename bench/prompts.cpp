// The prompt table.
//
// Building: the instance and one token table (CPrompts construction and
// InitTokens), against bare SQLite calls making exactly the reads the
// component makes (target: within 1.3x), on two databases:
//  - "shipped": the sample strings database the component is shipped with
//    (UTF-16 text, a handful of prompts and token rows, most language
//    columns NULL), made from its SQL text;
//  - "large": 20,000 prompts in "ErrorMessages" and 20,000 rows in the
//    token table (UTF-8 text).
// The reads: the language column of "ErrorMessages" and its "ErrorText"
// column; the language column of the token table; its "ErrorText" column,
// every row's number but only the text of the first row numbered 18041 (the
// DEV application name). Each read opens its own plain read-only connection
// (SQLite's locks and journal check) with the double-quoted-string fallback
// off and the length limit set, checks in sqlite_master that the table is a
// real one, and prepares its statement, as the component does. The reference
// builds what the component must build: every row's text as wide text (the
// "EnglishInternational" text where the column is NULL or empty, surrogate
// pairs joined where wide text is UTF-32) in a std::unordered_map per read,
// the first row of a number winning; destroying them is untimed on both
// sides. Before timing, the reference's tables are checked to hold exactly
// the component's entries.
//
// GetPrompt of a text holding three placeholders, against a lookup in a
// std::unordered_map of the same prompts and a naive replace of the same
// three tokens (target: within 1.5x; both must give the same text).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bench/common/BenchSupport.h"
#include "platform/DebugOutput.h"
#include "platform/Module.h"
#include "platform/Text.h"
#include "prompts/CPrompts.h"
#include "prompts/TbLicensePrompts.h"

struct CPromptsTestAccess {
  static CPrompts* Create(int iLanguage) { return new CPrompts(iLanguage); }
  static void Destroy(CPrompts* prompts) { delete prompts; }
  static const QonIntStringTable& Prompts(const CPrompts& prompts) { return prompts.m_prompts; }
  static const QonIntStringTable& FallbackPrompts(const CPrompts& prompts) { return prompts.m_fallbackPrompts; }
  // Null when there is no token table of that name.
  static const QonIntStringTable* TokenPrompts(const CPrompts& prompts, const std::wstring& table) {
    const auto found = prompts.m_tokensTables.find(table);
    return found == prompts.m_tokensTables.end() ? nullptr : &found->second.m_prompts;
  }
};

// The entry count the table keeps to itself.
struct QonHashTableTestAccess {
  static std::size_t Count(const QonIntStringTable& table) { return table.m_count; }
};

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 20000;
constexpr int kDeutsch = 3;
constexpr int kDevAppNamePrompt = 18041;
const char* const kLanguageColumn = "Deutsch";

tbx::bench::Sandbox& TheSandbox() {
  static tbx::bench::Sandbox sandbox("prompts");
  return sandbox;
}

void Exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
}

// A module folder of its own holding "TembrixLicenseWizard.adb" made by
// `fill`, and the token table's name in it.
class Database {
 public:
  template <typename Fill>
  Database(const std::string& name, std::wstring tokenTable, Fill fill) : m_tokenTable(std::move(tokenTable)) {
    m_folder = TheSandbox().Root() / name;
    fs::create_directories(m_folder);
    m_path = (m_folder / "TembrixLicenseWizard.adb").string();
    sqlite3* db = nullptr;
    sqlite3_open(m_path.c_str(), &db);
    try {
      fill(db);
    } catch (...) {
      sqlite3_close(db);
      throw;
    }
    sqlite3_close(db);
  }
  // Where the component looks for its database from now on.
  void Use() const {
    tbx::platform::SetComponentModuleFileOverride(tbx::platform::FromUtf8((m_folder / "libTembrixInfo2.so").string()));
  }
  const std::string& Path() const { return m_path; }
  const std::wstring& TokenTable() const { return m_tokenTable; }

 private:
  fs::path m_folder;
  std::string m_path;
  std::wstring m_tokenTable;
};

const Database& Large() {
  static const Database database("large", L"Product", [](sqlite3* db) {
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
  });
  return database;
}

// The shipped database's SQL text, or nothing when the build did not name it
// or it cannot be read.
std::string ShippedSql() {
#ifdef TBX_BENCH_STRINGS_SQL
  std::ifstream in(TBX_BENCH_STRINGS_SQL, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string();
#else
  return std::string();
#endif
}

// Null when the shipped database's SQL text is not at hand.
const Database* Shipped() {
  static const std::string sql = ShippedSql();
  if (sql.empty()) return nullptr;
  static const Database database("shipped", L"TembrixQuorvane", [](sqlite3* db) { Exec(db, sql); });
  return &database;
}

const Database* LargePointer() { return &Large(); }

// The benchmarks are given these, so the databases are made when a
// benchmark first runs, not before main.
using DatabaseGetter = const Database* (*)();

// ---------------------------------------------------------------------------
// Building

struct Read {
  const char* column;
  bool ofTokenTable;
  bool devAppNameOnly;  // only the text of the first row numbered 18041
};
constexpr Read kReads[] = {
    {kLanguageColumn, false, false},
    {"ErrorText", false, false},
    {kLanguageColumn, true, false},
    {"ErrorText", true, true},
};

// A column's text as wide text (NULL: empty): UTF-16 from SQLite, each
// unit a character, surrogate pairs joined where wide text is UTF-32.
std::wstring ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* units = static_cast<const char16_t*>(sqlite3_column_text16(stmt, column));
  if (units == nullptr) return std::wstring();
  const std::u16string_view view(units, static_cast<std::size_t>(sqlite3_column_bytes16(stmt, column)) / 2);
  for (const char16_t unit : view) {
    if (unit >= 0xD800 && unit <= 0xDFFF) return tbx::platform::FromUtf16(view);
  }
  return std::wstring(view.begin(), view.end());
}

// A row's text as the component takes it: the column, or
// "EnglishInternational" when that is NULL or empty.
std::wstring RowText(sqlite3_stmt* stmt) {
  std::wstring text = ColumnText(stmt, 0);
  if (text.empty()) text = ColumnText(stmt, 1);
  return text;
}

// One read as the component makes it: a plain read-only connection (SQLite's
// locks and journal check), the double-quoted-string fallback off, the
// length limit, the check that `table` is a real table, then the statement.
template <typename OnRow>
void BareRead(const std::string& path, const std::string& table, const std::string& sql, OnRow onRow) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, tbx::prompts::kMaxValueBytes);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT type = 'table' AND rootpage > 0 FROM sqlite_master "
                     "WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE",
                     -1, &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, table.data(), static_cast<int>(table.size()), nullptr);
  const bool isTable = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) != 0;
  sqlite3_finalize(stmt);
  if (isTable) {
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) onRow(stmt);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  if (!isTable) throw std::runtime_error("not a table: " + table);
}

// What the reads give: the three tables of every row's text (the first row
// of a number wins) and the DEV application name.
struct BareTables {
  std::unordered_map<int, std::wstring> maps[3];
  std::wstring devAppName;
};

void ReadAll(const Database& database, const std::string (&tables)[4], const std::string (&statements)[4],
             BareTables& out) {
  for (std::size_t i = 0; i < std::size(kReads); ++i) {
    if (kReads[i].devAppNameOnly) {
      bool found = false;
      BareRead(database.Path(), tables[i], statements[i], [&](sqlite3_stmt* stmt) {
        if (found || sqlite3_column_int(stmt, 2) != kDevAppNamePrompt) return;
        out.devAppName = RowText(stmt);
        found = true;
      });
    } else {
      std::unordered_map<int, std::wstring>& map = out.maps[i];
      BareRead(database.Path(), tables[i], statements[i],
               [&](sqlite3_stmt* stmt) { map.try_emplace(sqlite3_column_int(stmt, 2), RowText(stmt)); });
    }
  }
}

// Whether the component's build holds exactly what the bare reads give.
bool SameAsComponent(const Database& database, const BareTables& bare) {
  database.Use();
  CPrompts* prompts = CPromptsTestAccess::Create(kDeutsch);
  prompts->InitTokens(database.TokenTable(), kDeutsch, L"2.4.1");
  const QonIntStringTable* tables[3] = {&CPromptsTestAccess::Prompts(*prompts),
                                        &CPromptsTestAccess::FallbackPrompts(*prompts),
                                        CPromptsTestAccess::TokenPrompts(*prompts, database.TokenTable())};
  bool same = tables[2] != nullptr;
  for (std::size_t i = 0; same && i < std::size(tables); ++i) {
    same = QonHashTableTestAccess::Count(*tables[i]) == bare.maps[i].size();
    for (auto entry = bare.maps[i].begin(); same && entry != bare.maps[i].end(); ++entry) {
      const QonIntStringTable::iterator found = tables[i]->find(entry->first);
      same = found != tables[i]->end() && (*found).data == entry->second;
    }
  }
  std::wstring devAppName;
  prompts->GetDEVAppName(database.TokenTable(), devAppName);
  same = same && devAppName == bare.devAppName;
  CPromptsTestAccess::Destroy(prompts);
  return same;
}

// Destruction is untimed, as in BM_Build.
void BM_BareReads(benchmark::State& state, DatabaseGetter getDatabase) {
  const Database* database = getDatabase();
  if (database == nullptr) {
    state.SkipWithError("the shipped database's SQL text is not at hand");
    return;
  }
  const std::string tokenTable = tbx::platform::ToUtf8(database->TokenTable());
  std::string tables[4];
  std::string statements[4];
  for (std::size_t i = 0; i < std::size(kReads); ++i) {
    tables[i] = kReads[i].ofTokenTable ? tokenTable : std::string("ErrorMessages");
    statements[i] = std::string("SELECT \"") + kReads[i].column + "\", \"EnglishInternational\", \"ErrorNumber\" FROM \"" +
                    tables[i] + "\"";
  }
  {
    BareTables check;
    ReadAll(*database, tables, statements, check);
    if (!SameAsComponent(*database, check)) {
      state.SkipWithError("the bare reads and the component differ");
      return;
    }
  }
  for (auto _ : state) {
    auto* bare = new BareTables;
    ReadAll(*database, tables, statements, *bare);
    benchmark::DoNotOptimize(bare);
    state.PauseTiming();
    delete bare;
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_BareReads, shipped, &Shipped)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BareReads, large, &LargePointer)->Unit(benchmark::kMillisecond);

// Destruction is untimed.
void BM_Build(benchmark::State& state, DatabaseGetter getDatabase) {
  const Database* database = getDatabase();
  if (database == nullptr) {
    state.SkipWithError("the shipped database's SQL text is not at hand");
    return;
  }
  database->Use();
  for (auto _ : state) {
    CPrompts* prompts = CPromptsTestAccess::Create(kDeutsch);
    prompts->InitTokens(database->TokenTable(), kDeutsch, L"2.4.1");
    state.PauseTiming();
    CPromptsTestAccess::Destroy(prompts);
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_Build, shipped, &Shipped)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Build, large, &LargePointer)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Looking up a prompt with three tokens

constexpr int kThreeTokenPrompt = 0;
const wchar_t* const kExpectedText = L"Tembrix Quorvane 2.4.1 von Tembrix GmbH";

// Built on the large database, once.
const CPrompts& LargeTable() {
  static const CPrompts* const prompts = [] {
    Large().Use();
    CPrompts* built = CPromptsTestAccess::Create(kDeutsch);
    built->InitTokens(Large().TokenTable(), kDeutsch, L"2.4.1");
    return built;
  }();
  return *prompts;
}

void BM_GetPromptThreeTokens(benchmark::State& state) {
  const CPrompts& prompts = LargeTable();
  const std::wstring& table = Large().TokenTable();
  std::wstring text;
  prompts.GetPrompt(kThreeTokenPrompt, table, text);
  if (text != kExpectedText) state.SkipWithError("unexpected text");
  for (auto _ : state) {
    prompts.GetPrompt(kThreeTokenPrompt, table, text);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_GetPromptThreeTokens);

// The same prompts as the component's language table (the language column,
// else "EnglishInternational"; the first row of a number wins).
std::unordered_map<int, std::wstring> LargePromptsMap() {
  std::unordered_map<int, std::wstring> map;
  BareRead(Large().Path(), "ErrorMessages",
           std::string("SELECT \"") + kLanguageColumn + "\", \"EnglishInternational\", \"ErrorNumber\" FROM \"ErrorMessages\"",
           [&](sqlite3_stmt* stmt) { map.try_emplace(sqlite3_column_int(stmt, 2), RowText(stmt)); });
  return map;
}

void NaiveReplace(std::wstring& text, const std::wstring& from, const std::wstring& to) {
  for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void BM_HashMapAndNaiveReplace(benchmark::State& state) {
  const std::unordered_map<int, std::wstring> map = LargePromptsMap();
  // The component's own token values, in its order of application.
  std::vector<TokenData> tokens(3);
  const TokenIds ids[] = {eSoftwareName, eCompanyName, eSoftwareVersion};
  for (std::size_t i = 0; i < tokens.size(); ++i) LargeTable().GetToken(ids[i], Large().TokenTable(), tokens[i]);
  auto lookUp = [&](std::wstring& text) {
    const auto found = map.find(kThreeTokenPrompt);
    text = found != map.end() ? found->second : std::wstring();
    for (const TokenData& token : tokens) NaiveReplace(text, token.m_name, token.m_value);
  };
  std::wstring text;
  lookUp(text);
  if (text != kExpectedText) state.SkipWithError("unexpected text");
  for (auto _ : state) {
    lookUp(text);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_HashMapAndNaiveReplace);

void Summary(const tbx::bench::MedianReporter& medians) {
  tbx::bench::PrintRatio(medians, "build, shipped database / bare reads", "BM_Build/shipped", "BM_BareReads/shipped",
                         1.3);
  tbx::bench::PrintRatio(medians, "build, large database / bare reads", "BM_Build/large", "BM_BareReads/large", 1.3);
  tbx::bench::PrintRatio(medians, "GetPrompt, three tokens / hash map and naive replace", "BM_GetPromptThreeTokens",
                         "BM_HashMapAndNaiveReplace", 1.5);
}

}  // namespace

int main(int argc, char** argv) {
  tbx::platform::SetDebugOutputCapture(
      [](std::string_view text) { std::fprintf(stderr, "%.*s", static_cast<int>(text.size()), text.data()); });
  return tbx::bench::RunBenchmarks(argc, argv, Summary);
}
