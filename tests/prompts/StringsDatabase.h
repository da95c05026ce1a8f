// Small strings databases for the prompt tests, written with SQLite's C API
// into a temporary "module folder", and a fixture that points the
// component's module file into that folder and collects debugger output.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/DebugOutput.h"
#include "platform/Files.h"
#include "platform/Module.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"
#include "tests/support/ScopedOverrides.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::test {

// Every text column a strings-database table has.
inline const std::vector<std::string>& AllTextColumns() {
  static const std::vector<std::string> columns = {
      "EnglishInternational", "Francais", "Romanian", "Deutsch",  "Polish",      "Cesky",
      "Nederlands",           "Russian",  "Spanish",  "English",  "USEnglish",   "Hungarian",
      "Chinese",              "TraditionalChinese", "Japanese", "Greek", "USFrench", "Italian",
      "SouthAfrica",          "Portuguese", "Indian", "SpanishAmericas", "Korean", "ErrorText"};
  return columns;
}

using Cell = std::pair<std::string, std::optional<std::wstring>>;  // column, text (nullopt: NULL)

class StringsDatabase {
 public:
  explicit StringsDatabase(const std::wstring& path) {
    if (sqlite3_open_v2(platform::ToUtf8(path).c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
      throw std::runtime_error("cannot create test database");
    }
  }
  ~StringsDatabase() { Close(); }
  StringsDatabase(const StringsDatabase&) = delete;
  StringsDatabase& operator=(const StringsDatabase&) = delete;

  void Close() {
    sqlite3_close(m_db);
    m_db = nullptr;
  }

  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error("test database: " + message + " in " + sql);
    }
  }

  static std::string Quote(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
      if (c == '"') out += '"';
      out += c;
    }
    return out + "\"";
  }

  // A table with "ErrorNumber" and the given text columns (all of them by
  // default).
  void CreateTable(const std::wstring& table, const std::vector<std::string>& columns = AllTextColumns()) {
    std::string sql = "CREATE TABLE " + Quote(platform::ToUtf8(table)) + " (\"ErrorNumber\" INTEGER";
    for (const std::string& column : columns) sql += ", " + Quote(column) + " TEXT";
    Exec(sql + ")");
  }

  // One row; texts are bound as UTF-16 so that every character arrives as
  // it is.
  void Insert(const std::wstring& table, std::optional<int> number, const std::vector<Cell>& cells) {
    std::string sql = "INSERT INTO " + Quote(platform::ToUtf8(table)) + " (\"ErrorNumber\"";
    std::string values = "?";
    for (const Cell& cell : cells) {
      sql += ", " + Quote(cell.first);
      values += ", ?";
    }
    sql += ") VALUES (" + values + ")";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("test database: ") + sqlite3_errmsg(m_db));
    }
    if (number) {
      sqlite3_bind_int(stmt, 1, *number);
    } else {
      sqlite3_bind_null(stmt, 1);
    }
    std::vector<std::u16string> texts;
    texts.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const int index = static_cast<int>(i) + 2;
      if (!cells[i].second) {
        sqlite3_bind_null(stmt, index);
        continue;
      }
      texts.push_back(platform::ToUtf16(*cells[i].second));
      sqlite3_bind_text16(stmt, index, texts.back().data(), static_cast<int>(texts.back().size() * 2),
                          SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("test database: ") + sqlite3_errmsg(m_db));
  }

  sqlite3* Handle() const { return m_db; }

 private:
  sqlite3* m_db = nullptr;
};

// The component's module file lies in a temporary folder of its own, where
// the tests put "TembrixLicenseWizard.adb"; debugger output is collected.
class PromptsTest : public IsolatedTest {
 protected:
  std::wstring ModuleFile() const { return m_folder.Sub({L"libTembrixInfo2.so"}); }
  std::wstring Folder() const { return m_folder.path(); }
  std::wstring DatabasePath() const { return m_folder.Sub({L"TembrixLicenseWizard.adb"}); }
  std::vector<std::string> Debug() const { return m_debug.Messages(); }
  void ClearDebug() { m_debug.Clear(); }

  TempFolder m_folder;

 private:
  ScopedModuleFile m_module{ModuleFile()};
  ScopedLanguage m_language{platform::SystemLanguageIdOverride()};
  ScopedDebugCapture m_debug;
};

}  // namespace tbx::test
