// The strings-database reader: loads one text column of one table of the
// component's SQLite strings database into a prompt table keyed by prompt
// number.
//
// The database lies beside the component's own module file (ModuleFolder).
// Every call opens its own read-only connection and closes it before it
// returns; nothing is kept between calls, so calls may run on any thread
// (the target table must not be used elsewhere during the call).
//
// Each row gives (ErrorNumber, text): the text of the requested column, or
// the row's "EnglishInternational" text when that is empty or NULL. A NULL
// number reads as 0. Rows only ever go in through the table's insert, so the
// first row of a number wins and an entry already present is kept. Texts are
// read as UTF-16 through SQLite's own conversion; characters outside the
// Basic Multilingual Plane arrive whole on both targets.
//
// Safety:
// - The table name (from the host) and the column name go into the statement
//   as quoted SQL identifiers (in double quotes, an embedded double quote
//   doubled), so any name, brackets and quotes included, names one table or
//   column and never changes the statement.
// - Only a real table is read: a view (a recursive one can give rows without
//   end) or a virtual table of that name is refused like a missing table,
//   with the query message "not a table: <name>". A name the schema does not
//   hold is refused by the statement itself ("no such table: <name>").
// - One read is bounded: at most kMaxRowsPerRead rows, and no value longer
//   than kMaxValueBytes (the connection's length limit; a longer value fails
//   its step, which ends the read). A crafted database therefore cannot hold
//   up the prompt table, which is built under a process-wide first-use guard.
// - SQLite's fallback that reads an unknown double-quoted identifier as a
//   text constant is turned off on the connection: a missing column is
//   refused (the query message and false) instead of reading its name as
//   every row's text.
//
// Opening: read-only, with SQLite's ordinary locks and journal handling, so
// that a writer's unfinished transaction (its page cache spilled into the
// file) and a hot journal left by a crashed writer are never read as data:
// such a read fails ("database is locked", or the read-only connection's
// refusal to roll the journal back) or sees the committed rows. Only where
// the plain open cannot work - a WAL database in a folder nobody may write,
// whose side files cannot be made (SQLITE_CANTOPEN or SQLITE_READONLY) - and
// no "-journal" or "-wal" file lies beside the database (so the file alone
// is the whole database), is it opened once more as immutable
// ("file:...?immutable=1": no locks, no side files). Opening never creates
// the database; the plain open of a WAL database in a folder that may be
// written leaves SQLite's "-wal" and "-shm" files beside it, as any reader
// of such a database does.
//
// Failures go to the debugger output (platform::OutputDebugText):
//   "ERROR: cannot open strings database: %d\n - %s"  (open failed)
//   "ERROR: failed sql query: %d - %s\n"              (prepare failed)
// with the result code and sqlite3_errmsg. Both leave the target unchanged
// and give false. A step that fails after some rows ends the read quietly:
// the rows read so far stay and the result is true. Only a failed
// allocation escapes, as std::bad_alloc.
#pragma once

#include <string>
#include <string_view>

#include "foundation/QonHashTable.h"

class TbLicensePrompts {
 public:
  // strColumnName empty: the column of the system locale's language
  // (GetSystemLanguageColName).
  static bool getPrompts(const std::wstring& strDatabaseFileName, const std::wstring& strTableName,
                         const std::wstring& strColumnName, QonIntStringTable& prompts);
};

namespace tbx::prompts {

// The folder of the component's own module file followed by one path
// separator, or empty when the module's file name cannot be had (the
// database file name then resolves against the current folder). A file
// name without any folder also gives the empty folder.
std::wstring ModuleFolder();

// Reads the same rows as TbLicensePrompts::getPrompts (the same statement,
// messages and result) but keeps only the text of prompt `number`, as the
// first row of that number gives it; `text` is left as it was when no row
// has that number. For a caller that needs one prompt of a table, so that
// no table of every row is built and freed.
bool ReadOnePrompt(const std::wstring& strDatabaseFileName, const std::wstring& strTableName,
                   const std::wstring& strColumnName, int number, std::wstring& text);

// What one read takes at most: rows (the read ends after this many, with
// them) and bytes of one stored value (a longer one ends the read before
// its row).
inline constexpr int kMaxRowsPerRead = 100000;
inline constexpr int kMaxValueBytes = 1 << 20;

// text (UTF-8) as an SQL identifier: in double quotes, each embedded double
// quote doubled.
std::string QuoteSqlIdentifier(std::string_view text);

}  // namespace tbx::prompts
