#include "prompts/TbLicensePrompts.h"

#include <sqlite3.h>

#include <cstdint>
#include <optional>

#include "platform/DebugOutput.h"
#include "platform/Files.h"
#include "platform/Module.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "prompts/LanguageColumns.h"

namespace tbx::prompts {
namespace {

class Connection {
 public:
  Connection() = default;
  ~Connection() { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  sqlite3** Out() { return &m_db; }
  sqlite3* Get() const { return m_db; }
  void Close() {
    sqlite3_close(m_db);  // also releases the handle of a failed open
    m_db = nullptr;
  }

 private:
  sqlite3* m_db = nullptr;
};

class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(m_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt** Out() { return &m_stmt; }
  sqlite3_stmt* Get() const { return m_stmt; }

 private:
  sqlite3_stmt* m_stmt = nullptr;
};

// A URI path: everything but unreserved characters and "/" percent-encoded,
// so "?", "#" and "%" in folder names stay part of the path.
std::string UriPath(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : path) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~' || c == '/';
    if (keep) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string ImmutableUri(const std::string& path) {
  const std::string encoded = UriPath(path);
  // A path that starts with "/" gets an empty authority, so that "//x" is not
  // read as a host name.
  return (encoded.empty() || encoded[0] != '/' ? "file:" : "file://") + encoded + "?immutable=1";
}

std::string ErrorMessage(const Connection& db) {
  const char* message = sqlite3_errmsg(db.Get());
  return message != nullptr ? message : "";
}

enum class OpenMode { Plain, Immutable };

int Open(const std::string& path, OpenMode mode, Connection& db) {
  db.Close();
  const int rc = mode == OpenMode::Plain
                     ? sqlite3_open_v2(path.c_str(), db.Out(), SQLITE_OPEN_READONLY, nullptr)
                     : sqlite3_open_v2(ImmutableUri(path).c_str(), db.Out(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                       nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_db_config(db.Get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db.Get(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_limit(db.Get(), SQLITE_LIMIT_LENGTH, kMaxValueBytes);
  }
  return rc;
}

// Prepares the statement that reads `table` (UTF-8). Only a real table is
// read: a view can give rows without end (a recursive one), and a virtual
// table any rows its module makes, so either is refused as "not a table".
// A name the schema does not hold is left to the statement, which refuses
// it in SQLite's own words. On failure `message` holds the text of the
// debugger message.
int PrepareRead(const Connection& db, const std::string& table, const std::string& sql, Statement& stmt,
                std::string& message) {
  Statement lookup;
  int rc = sqlite3_prepare_v2(db.Get(),
                              "SELECT type = 'table' AND rootpage > 0 FROM sqlite_master "
                              "WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE",
                              -1, lookup.Out(), nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(lookup.Get(), 1, table.data(), static_cast<int>(table.size()), nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(lookup.Get());
    if (rc == SQLITE_ROW && sqlite3_column_int(lookup.Get(), 0) == 0) {
      message = "not a table: " + table;
      return SQLITE_ERROR;
    }
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db.Get(), sql.c_str(), -1, stmt.Out(), nullptr);
  if (rc != SQLITE_OK) message = ErrorMessage(db);
  return rc;
}

// Copies a text column into `out` (NULL: empty), reusing its storage.
void ReadColumnText(sqlite3_stmt* stmt, int column, std::wstring& out) {
  const void* text = sqlite3_column_text16(stmt, column);
  if (text == nullptr) {  // NULL
    out.clear();
    return;
  }
  const std::u16string_view units(static_cast<const char16_t*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes16(stmt, column)) / 2);
  // Without surrogates every code unit is one character on both targets;
  // otherwise the pairs are joined where wide text is UTF-32. (The loop is
  // kept simple enough for the compiler to vectorise.)
  const std::size_t length = units.size();
  out.resize(length);
  wchar_t* const dst = out.data();
  const char16_t* const src = units.data();
  std::uint32_t surrogates = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint32_t unit = src[i];
    dst[i] = static_cast<wchar_t>(unit);
    surrogates |= static_cast<std::uint32_t>((unit & 0xF800u) == 0xD800u);
  }
  if (surrogates != 0) out = platform::FromUtf16(units);
}

}  // namespace

std::wstring ModuleFolder() {
  const std::optional<std::wstring> file = platform::ComponentModuleFile();
  if (!file || file->empty()) return std::wstring();
  std::wstring folder = platform::ParentPath(*file);
  if (folder.empty()) return std::wstring();
  if (folder.back() != platform::PathSeparator() && folder.back() != L'/') folder.push_back(platform::PathSeparator());
  return folder;
}

std::string QuoteSqlIdentifier(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  for (const char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

}  // namespace tbx::prompts

namespace tbx::prompts {
namespace {

// Opens the database, prepares the statement (writing the messages and
// answering false on failure) and hands each row to onRow until a step
// yields no row. Any step result but a row (done, busy, an error) ends the
// read; the result is then true.
template <typename OnRow>
bool ReadRows(const std::wstring& strDatabaseFileName, const std::wstring& strTableName,
              const std::wstring& strColumnName, OnRow onRow) {
  const std::wstring path = ModuleFolder() + strDatabaseFileName;
  const std::string pathUtf8 = platform::ToUtf8(path);

  const std::wstring column = strColumnName.empty() ? GetSystemLanguageColName() : strColumnName;
  const std::string table = platform::ToUtf8(strTableName);
  const std::string sql = "SELECT " + QuoteSqlIdentifier(platform::ToUtf8(column)) +
                          ", \"EnglishInternational\", \"ErrorNumber\" FROM " + QuoteSqlIdentifier(table);

  // The plain read-only open takes SQLite's locks and honours its journals,
  // so a writer's unfinished transaction and a crashed writer's hot journal
  // are never read as data. Only where it cannot work at all - a folder
  // nobody may write, so a WAL database's side files cannot be made - and
  // no journal or "-wal" file lies beside the database (nothing pending
  // that the file alone would miss) is the file read as immutable.
  OpenMode mode = OpenMode::Plain;
  Connection db;
  Statement stmt;
  for (;;) {
    std::string message;
    const int openRc = Open(pathUtf8, mode, db);
    const int prepareRc = openRc == SQLITE_OK ? PrepareRead(db, table, sql, stmt, message) : SQLITE_OK;
    if (openRc == SQLITE_OK && prepareRc == SQLITE_OK) break;
    const int failure = (openRc != SQLITE_OK ? openRc : prepareRc) & 0xFF;
    if (mode == OpenMode::Plain && (failure == SQLITE_CANTOPEN || failure == SQLITE_READONLY) &&
        platform::FileExists(path) && !platform::FileExists(path + L"-journal") &&
        !platform::FileExists(path + L"-wal")) {
      mode = OpenMode::Immutable;
      continue;
    }
    const std::string text =
        openRc != SQLITE_OK
            ? "ERROR: cannot open strings database: " + std::to_string(openRc) + "\n - " + ErrorMessage(db)
            : "ERROR: failed sql query: " + std::to_string(prepareRc) + " - " + message + "\n";
    platform::OutputDebugText(text.c_str());
    return false;
  }
  // A real table ends, but one read still takes no more than
  // kMaxRowsPerRead rows (and, through the connection's length limit, no
  // value longer than kMaxValueBytes).
  for (int rows = 0; rows < kMaxRowsPerRead && sqlite3_step(stmt.Get()) == SQLITE_ROW; ++rows) onRow(stmt.Get());
  return true;
}

// A row's text: the requested column, or "EnglishInternational" when that
// is empty or NULL.
void ReadRowText(sqlite3_stmt* stmt, std::wstring& text) {
  ReadColumnText(stmt, 0, text);
  if (text.empty()) ReadColumnText(stmt, 1, text);
}

}  // namespace

bool ReadOnePrompt(const std::wstring& strDatabaseFileName, const std::wstring& strTableName,
                   const std::wstring& strColumnName, int number, std::wstring& text) {
  bool found = false;
  return ReadRows(strDatabaseFileName, strTableName, strColumnName, [&](sqlite3_stmt* stmt) {
    if (found || sqlite3_column_int(stmt, 2) != number) return;
    ReadRowText(stmt, text);
    found = true;
  });
}

}  // namespace tbx::prompts

bool TbLicensePrompts::getPrompts(const std::wstring& strDatabaseFileName, const std::wstring& strTableName,
                                  const std::wstring& strColumnName, QonIntStringTable& prompts) {
  // Each value is copied out before the next step. The entry goes in with
  // an empty text (nothing to copy), and the text read is then swapped into
  // it, so a row's text is converted and stored once; the text of a number
  // already present stays in `text` for the next row.
  QonIntStringTuple row;  // its data stays empty
  std::wstring text;
  return tbx::prompts::ReadRows(strDatabaseFileName, strTableName, strColumnName, [&](sqlite3_stmt* stmt) {
    tbx::prompts::ReadRowText(stmt, text);
    row.key = sqlite3_column_int(stmt, 2);
    const QonIntStringTable::InsertResult inserted = prompts.insert(row);
    if (inserted.second) (*inserted.first).data.swap(text);
  });
}
