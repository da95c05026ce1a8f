// The strings-database reader: rows, fallbacks, failures, hostile names,
// WAL and read-only databases, the module folder.
#include <chrono>
#include <filesystem>
#include <map>

#include "prompts/TbLicensePrompts.h"
#include "tests/prompts/ReadOnlyFolderVfs.h"
#include "tests/prompts/StringsDatabase.h"
#include "tests/support/CallWithin.h"

namespace tbx::test {
namespace {

const std::wstring kFile = L"TembrixLicenseWizard.adb";

std::map<int, std::wstring> Contents(const QonIntStringTable& table, std::initializer_list<int> keys) {
  std::map<int, std::wstring> out;
  for (int key : keys) {
    const auto found = table.find(key);
    if (found != table.end()) out[key] = (*found).data;
  }
  return out;
}

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> files = platform::ListFiles(folder);
  std::sort(files.begin(), files.end());
  return files;
}

class StringsReaderTest : public PromptsTest {};

TEST_F(StringsReaderTest, ReadsColumnWithFallbacksFirstRowWinsAndNullNumberIsZero) {
  {
    StringsDatabase db(DatabasePath());
    db.CreateTable(L"ErrorMessages");
    db.Insert(L"ErrorMessages", 1, {{"Deutsch", L"Eins"}, {"EnglishInternational", L"One"}});
    db.Insert(L"ErrorMessages", 2, {{"Deutsch", L""}, {"EnglishInternational", L"Two"}});
    db.Insert(L"ErrorMessages", 3, {{"Deutsch", std::nullopt}, {"EnglishInternational", L"Three"}});
    db.Insert(L"ErrorMessages", 4, {{"Deutsch", std::nullopt}, {"EnglishInternational", std::nullopt}});
    db.Insert(L"ErrorMessages", 1, {{"Deutsch", L"Eins später"}, {"EnglishInternational", L"One later"}});
    db.Insert(L"ErrorMessages", std::nullopt, {{"Deutsch", L"Null"}});
    // Outside the Basic Multilingual Plane: must arrive as one character on
    // Linux and as a surrogate pair on Windows.
    db.Insert(L"ErrorMessages", 5, {{"Deutsch", L"Note \U0001D11E \U0001F600 \u00E4"}});
  }
  QonIntStringTable target(0, 8);
  ASSERT_TRUE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", target));
  const std::map<int, std::wstring> expected = {
      {0, L"Null"}, {1, L"Eins"}, {2, L"Two"}, {3, L"Three"}, {4, L""}, {5, L"Note \U0001D11E \U0001F600 \u00E4"}};
  EXPECT_EQ(Contents(target, {0, 1, 2, 3, 4, 5, 6}), expected);
  EXPECT_EQ(platform::ToUtf16((*target.find(5)).data),
            std::u16string(u"Note \xD834\xDD1E \xD83D\xDE00 \u00E4"));
  EXPECT_TRUE(Debug().empty());

  // A second read adds nothing and changes no text; an entry that was there
  // before keeps its text.
  QonIntStringTable seeded(0, 8);
  seeded.insert(QonIntStringTuple(2, L"kept"));
  ASSERT_TRUE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", seeded));
  ASSERT_TRUE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"EnglishInternational", seeded));
  EXPECT_EQ((*seeded.find(2)).data, L"kept");
  EXPECT_EQ((*seeded.find(1)).data, L"Eins");
  EXPECT_EQ((*seeded.find(3)).data, L"Three");
}

TEST_F(StringsReaderTest, EmptyColumnReadsTheSystemLanguage) {
  {
    StringsDatabase db(DatabasePath());
    db.CreateTable(L"ErrorMessages");
    db.Insert(L"ErrorMessages", 1, {{"Deutsch", L"Hallo"}, {"Portuguese", L"Olá"}, {"EnglishInternational", L"Hello"}});
  }
  struct Case {
    std::uint16_t languageId;
    const wchar_t* text;
  };
  for (const Case& c : {Case{0x0807, L"Hallo"}, Case{0x0816, L"Hello"}}) {
    platform::SetSystemLanguageIdOverride(c.languageId);
    QonIntStringTable target(0, 8);
    ASSERT_TRUE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"", target));
    EXPECT_EQ((*target.find(1)).data, c.text) << std::hex << c.languageId;
  }
}

TEST_F(StringsReaderTest, MissingFileGivesTheOpenMessageAndCreatesNothing) {
  QonIntStringTable target(0, 8);
  target.insert(QonIntStringTuple(7, L"seven"));
  EXPECT_FALSE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", target));
  ASSERT_EQ(Debug().size(), 1u);
  EXPECT_EQ(Debug()[0], "ERROR: cannot open strings database: 14\n - unable to open database file");
  EXPECT_EQ(Contents(target, {7}), (std::map<int, std::wstring>{{7, L"seven"}}));
  EXPECT_TRUE(FilesIn(Folder()).empty());
}

TEST_F(StringsReaderTest, QueryFailuresGiveTheQueryMessageAndFalse) {
  {
    StringsDatabase db(DatabasePath());
    db.CreateTable(L"ErrorMessages", {"EnglishInternational", "Deutsch"});
    db.Insert(L"ErrorMessages", 1, {{"Deutsch", L"Eins"}});
  }
  struct Case {
    const wchar_t* table;
    const wchar_t* column;
    const char* message;
  };
  const Case cases[] = {
      {L"Missing", L"Deutsch", "ERROR: failed sql query: 1 - no such table: Missing\n"},
      // A misspelt column is refused, not read as the text "Deutch".
      {L"ErrorMessages", L"Deutch", "ERROR: failed sql query: 1 - no such column: Deutch\n"},
      // The table exists but lacks the column asked for.
      {L"ErrorMessages", L"ErrorText", "ERROR: failed sql query: 1 - no such column: ErrorText\n"},
  };
  for (const Case& c : cases) {
    ClearDebug();
    QonIntStringTable target(0, 8);
    EXPECT_FALSE(TbLicensePrompts::getPrompts(kFile, c.table, c.column, target));
    EXPECT_TRUE(Contents(target, {0, 1}).empty());
    ASSERT_EQ(Debug().size(), 1u);
    EXPECT_EQ(Debug()[0], c.message);
  }
  // Not a database at all: the open succeeds, the statement fails.
  ASSERT_TRUE(platform::WriteFileAtomically(DatabasePath(), std::string(4096, 'x')));
  ClearDebug();
  QonIntStringTable target(0, 8);
  EXPECT_FALSE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", target));
  ASSERT_EQ(Debug().size(), 1u);
  EXPECT_EQ(Debug()[0], "ERROR: failed sql query: 26 - file is not a database\n");
}

TEST_F(StringsReaderTest, NamesAreIdentifiersAndNeverChangeTheStatement) {
  const std::wstring evilTable = L"Evil\"]; DROP TABLE ErrorMessages; --";
  {
    StringsDatabase db(DatabasePath());
    db.CreateTable(L"ErrorMessages");
    db.Insert(L"ErrorMessages", 1, {{"Deutsch", L"general"}, {"ErrorText", L"secret"}});
    db.CreateTable(evilTable);
    db.Insert(evilTable, 1, {{"Deutsch", L"evil table"}});
    db.CreateTable(L"a]b");
    db.Insert(L"a]b", 1, {{"Deutsch", L"bracket table"}});
  }
  // Names holding quotes and brackets name exactly that table.
  for (const auto& [table, text] : {std::pair<std::wstring, std::wstring>{evilTable, L"evil table"},
                                    std::pair<std::wstring, std::wstring>{L"a]b", L"bracket table"}}) {
    QonIntStringTable target(0, 8);
    ASSERT_TRUE(TbLicensePrompts::getPrompts(kFile, table, L"Deutsch", target));
    EXPECT_EQ((*target.find(1)).data, text);
  }
  // Names that would change a statement built by plain insertion only name
  // tables or columns that do not exist.
  const std::pair<std::wstring, std::wstring> injections[] = {
      {L"ErrorMessages] UNION SELECT \"ErrorText\", 'x', 2 FROM [ErrorMessages", L"Deutsch"},
      {L"ErrorMessages\" UNION SELECT \"ErrorText\", 'x', 2 FROM \"ErrorMessages", L"Deutsch"},
      {L"ErrorMessages", L"ErrorText\", \"ErrorText"},
      {L"ErrorMessages", L"Deutsch\" FROM ErrorMessages; --"},
  };
  for (const auto& [table, column] : injections) {
    QonIntStringTable target(0, 8);
    EXPECT_FALSE(TbLicensePrompts::getPrompts(kFile, table, column, target));
    EXPECT_TRUE(Contents(target, {1, 2}).empty());
  }
  // The general table is still there and untouched.
  QonIntStringTable target(0, 8);
  ASSERT_TRUE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", target));
  EXPECT_EQ((*target.find(1)).data, L"general");
}

TEST_F(StringsReaderTest, EmptyTableAndAStepThatFailsAfterSomeRows) {
  {
    StringsDatabase db(DatabasePath());
    db.CreateTable(L"Empty");
    db.CreateTable(L"Rows");
    // Long texts spread the rows over several pages.
    for (int i = 1; i <= 20; ++i) db.Insert(L"Rows", i, {{"Deutsch", L"row " + std::wstring(1500, L'.')}});
  }
  // A damaged last page (the last rows): sqlite3_step fails when it gets
  // there, after the rows of the pages before.
  {
    std::string bytes = *platform::ReadWholeFile(DatabasePath());
    ASSERT_GT(bytes.size(), 8192u);
    std::fill(bytes.end() - 4096, bytes.end(), '\xFF');
    ASSERT_TRUE(platform::WriteFileAtomically(DatabasePath(), bytes));
  }
  QonIntStringTable empty(0, 8);
  EXPECT_TRUE(TbLicensePrompts::getPrompts(kFile, L"Empty", L"Deutsch", empty));
  EXPECT_TRUE(Contents(empty, {0, 1}).empty());

  QonIntStringTable partial(0, 8);
  EXPECT_TRUE(TbLicensePrompts::getPrompts(kFile, L"Rows", L"Deutsch", partial));
  EXPECT_TRUE(partial.find(1) != partial.end());
  EXPECT_FALSE(partial.find(20) != partial.end());
  EXPECT_TRUE(Debug().empty());
}

// Only real tables are read: a view (here one that never ends, and one
// that would end) or a virtual table is refused like a missing table, at
// once, whatever it would give.
TEST_F(StringsReaderTest, OnlyRealTablesAreRead) {
  {
    StringsDatabase db(DatabasePath());
    db.CreateTable(L"Rows");
    db.Insert(L"Rows", 1, {{"Deutsch", L"Eins"}});
    db.Exec(
        "CREATE VIEW \"ErrorMessages\" AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
        "SELECT 'x' AS \"Deutsch\", 'x' AS \"EnglishInternational\", i AS \"ErrorNumber\" FROM n");
    db.Exec("CREATE VIEW \"Product\" AS SELECT * FROM \"Rows\"");
  }
  for (const std::wstring table : {L"ErrorMessages", L"Product", L"errormessages"}) {
    ClearDebug();
    QonIntStringTable target(0, 8);
    const bool read = CallWithin(std::chrono::seconds(20), "reading a view", [&] {
      return TbLicensePrompts::getPrompts(kFile, table, L"Deutsch", target);
    });
    EXPECT_FALSE(read);
    EXPECT_TRUE(Contents(target, {0, 1, 2, 3}).empty());
    ASSERT_EQ(Debug().size(), 1u);
    EXPECT_EQ(Debug()[0], "ERROR: failed sql query: 1 - not a table: " + platform::ToUtf8(table) + "\n");
  }
  // The table the views read from is still read; so is a name spelt in
  // another case, as SQLite matches names.
  for (const std::wstring table : {L"Rows", L"ROWS"}) {
    QonIntStringTable target(0, 8);
    EXPECT_TRUE(TbLicensePrompts::getPrompts(kFile, table, L"Deutsch", target));
    EXPECT_EQ(Contents(target, {1}), (std::map<int, std::wstring>{{1, L"Eins"}}));
  }
}

// One read takes at most kMaxRowsPerRead rows, and no value longer than
// kMaxValueBytes; the read ends there with the rows before it.
TEST_F(StringsReaderTest, OneReadIsBounded) {
  {
    StringsDatabase db(DatabasePath());
    db.CreateTable(L"Many");
    db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(prompts::kMaxRowsPerRead + 10) +
            ") INSERT INTO \"Many\" (\"ErrorNumber\", \"Deutsch\") SELECT i, 'x' FROM n");
    db.CreateTable(L"Long");
    db.Insert(L"Long", 1, {{"Deutsch", L"short"}});
    db.Insert(L"Long", 2, {{"Deutsch", std::wstring(prompts::kMaxValueBytes + 1, L'y')}});
    db.Insert(L"Long", 3, {{"Deutsch", L"after"}});
  }
  QonIntStringTable many(0, 8);
  EXPECT_TRUE(TbLicensePrompts::getPrompts(kFile, L"Many", L"Deutsch", many));
  int found = 0;
  for (int number = 1; number <= prompts::kMaxRowsPerRead + 10; ++number) found += many.find(number) != many.end();
  EXPECT_EQ(found, prompts::kMaxRowsPerRead);
  EXPECT_EQ(Contents(many, {1, prompts::kMaxRowsPerRead, prompts::kMaxRowsPerRead + 1}),
            (std::map<int, std::wstring>{{1, L"x"}, {prompts::kMaxRowsPerRead, L"x"}}));

  QonIntStringTable longValue(0, 8);
  EXPECT_TRUE(TbLicensePrompts::getPrompts(kFile, L"Long", L"Deutsch", longValue));
  EXPECT_EQ(Contents(longValue, {1, 2, 3}), (std::map<int, std::wstring>{{1, L"short"}}));
  EXPECT_TRUE(Debug().empty());
}

// 2000 rows whose "Deutsch" text is `text` (200 characters), enough pages
// that a writer with a tiny page cache has to spill changes into the file.
constexpr int kManyRows = 2000;

std::string FillRows(const char* text) {
  return std::string("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
         std::to_string(kManyRows) + ") INSERT INTO \"ErrorMessages\" (\"ErrorNumber\", \"Deutsch\") " +
         "SELECT i, printf('%.200c', '" + text + "') FROM n";
}

std::string UpdateRows(const char* text) {
  return std::string("UPDATE \"ErrorMessages\" SET \"Deutsch\" = printf('%.200c', '") + text + "')";
}

// How many of the table's rows read as each text.
std::map<std::wstring, int> TextCounts(const QonIntStringTable& table) {
  std::map<std::wstring, int> counts;
  for (int number = 1; number <= kManyRows; ++number) {
    const auto found = table.find(number);
    if (found != table.end()) ++counts[(*found).data];
  }
  return counts;
}

// A writer partway through a transaction, its page cache spilled into the
// file; `inProgress` runs while it is.
template <class InProgress>
void WithAWriterMidTransaction(const std::wstring& file, InProgress inProgress) {
  {
    StringsDatabase db(file);
    db.CreateTable(L"ErrorMessages");
    db.Exec(FillRows("c"));
  }
  StringsDatabase writer(file);
  writer.Exec("PRAGMA cache_size=1");
  writer.Exec("BEGIN");
  writer.Exec(UpdateRows("u"));
  inProgress();
  writer.Exec("ROLLBACK");
}

const std::map<std::wstring, int> kCommittedRows = {{std::wstring(200, L'c'), kManyRows}};

// While a writer is partway through a transaction, a read fails clearly or
// gives the committed rows, never the writer's uncommitted ones; after the
// rollback the committed rows read again.
TEST_F(StringsReaderTest, AWritersUnfinishedTransactionIsNeverRead) {
  WithAWriterMidTransaction(DatabasePath(), [&] {
    ASSERT_TRUE(platform::FileExists(DatabasePath() + L"-journal"));
    QonIntStringTable during(0, 8);
    if (TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", during)) {
      EXPECT_EQ(TextCounts(during), kCommittedRows);
    } else {
      ASSERT_EQ(Debug().size(), 1u);
      EXPECT_EQ(Debug()[0], "ERROR: failed sql query: 5 - database is locked\n");
      EXPECT_TRUE(TextCounts(during).empty());
    }
  });
  QonIntStringTable after(0, 8);
  ASSERT_TRUE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", after));
  EXPECT_EQ(TextCounts(after), kCommittedRows);
}

// A writer that died mid-transaction leaves its changes in the file and the
// old pages in a hot journal. The file alone is not the database: the read
// fails (a read-only connection cannot roll the journal back) and reads
// none of the dead writer's rows.
TEST_F(StringsReaderTest, AHotJournalIsNeverIgnored) {
  TempFolder crashed;
  const std::wstring crashedFile = crashed.Sub({kFile});
  WithAWriterMidTransaction(crashedFile, [&] {
    // What a crash leaves behind: the file and its journal as they are now.
    for (const std::wstring suffix : {L"", L"-journal"}) {
      const auto bytes = platform::ReadWholeFile(crashedFile + suffix);
      ASSERT_TRUE(bytes);
      ASSERT_TRUE(platform::WriteFileAtomically(DatabasePath() + suffix, *bytes));
    }
  });
  QonIntStringTable target(0, 8);
  EXPECT_FALSE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", target));
  EXPECT_TRUE(TextCounts(target).empty());
  ASSERT_EQ(Debug().size(), 1u);
  EXPECT_EQ(Debug()[0].rfind("ERROR: failed sql query: 8 - ", 0), 0u) << Debug()[0];
  // The journal is still there for a writer to roll back.
  EXPECT_TRUE(platform::FileExists(DatabasePath() + L"-journal"));
}

// A WAL-mode database in a folder nobody may write, with no "-wal" file:
// the plain open cannot make its side files, so the file is read alone, and
// nothing is created beside it.
TEST_F(StringsReaderTest, AWalDatabaseInAReadOnlyFolderReadsAlone) {
  {
    StringsDatabase db(DatabasePath());
    db.Exec("PRAGMA journal_mode=WAL");
    db.CreateTable(L"ErrorMessages");
    db.Insert(L"ErrorMessages", 1, {{"Deutsch", L"Eins"}});
  }
  ASSERT_EQ(FilesIn(Folder()), std::vector<std::wstring>{kFile});
  {
    ReadOnlyFolderVfs readOnly(Folder());
    QonIntStringTable target(0, 8);
    EXPECT_TRUE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", target));
    EXPECT_EQ(Contents(target, {1}), (std::map<int, std::wstring>{{1, L"Eins"}}));
    EXPECT_TRUE(Debug().empty());
    EXPECT_EQ(FilesIn(Folder()), std::vector<std::wstring>{kFile});
  }
  // Where the folder may be written, the plain open reads it.
  QonIntStringTable target(0, 8);
  EXPECT_TRUE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", target));
  EXPECT_EQ(Contents(target, {1}), (std::map<int, std::wstring>{{1, L"Eins"}}));
}

// While a writer holds committed changes in the "-wal" file, those are read
// too.
TEST_F(StringsReaderTest, AWalDatabaseReadsTheChangesInItsWalFile) {
  {
    StringsDatabase db(DatabasePath());
    db.Exec("PRAGMA journal_mode=WAL");
    db.CreateTable(L"ErrorMessages");
    db.Insert(L"ErrorMessages", 1, {{"Deutsch", L"Eins"}});
  }
  StringsDatabase writer(DatabasePath());
  writer.Exec("PRAGMA wal_autocheckpoint=0");
  writer.Insert(L"ErrorMessages", 2, {{"Deutsch", L"Zwei"}});
  writer.Exec("BEGIN");
  writer.Insert(L"ErrorMessages", 3, {{"Deutsch", L"Drei"}});
  ASSERT_TRUE(platform::FileExists(DatabasePath() + L"-wal"));
  QonIntStringTable live(0, 8);
  ASSERT_TRUE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", live));
  EXPECT_EQ(Contents(live, {1, 2, 3}), (std::map<int, std::wstring>{{1, L"Eins"}, {2, L"Zwei"}}));
  writer.Exec("ROLLBACK");
}

TEST_F(StringsReaderTest, FolderNamesWithUriCharactersAreRead) {
  TempFolder root;
  const std::wstring folder = root.Sub({L"Tembrix 100% #&=;[x] \u00E9\U0001F600"});
  ASSERT_TRUE(platform::CreateDirectories(folder));
  platform::SetComponentModuleFileOverride(platform::JoinPath(folder, {L"libTembrixInfo2.so"}));
  {
    StringsDatabase db(platform::JoinPath(folder, {kFile}));
    db.Exec("PRAGMA journal_mode=WAL");
    db.CreateTable(L"ErrorMessages");
    db.Insert(L"ErrorMessages", 1, {{"Deutsch", L"Eins"}});
  }
  // Read alone from a read-only folder (the name goes into a URI), then
  // with the plain open.
  for (const bool readOnly : {true, false}) {
    std::optional<ReadOnlyFolderVfs> vfs;
    if (readOnly) vfs.emplace(folder);
    QonIntStringTable target(0, 8);
    ASSERT_TRUE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", target)) << readOnly;
    EXPECT_EQ((*target.find(1)).data, L"Eins");
  }
}

TEST_F(StringsReaderTest, ModuleFolderIsTheFolderOfTheModuleFileWithOneSeparator) {
  const std::wstring sep(1, platform::PathSeparator());
  EXPECT_EQ(prompts::ModuleFolder(), Folder() + sep);

  const std::wstring deep = platform::JoinPath(Folder(), {L"a", L"b", L"libTembrixInfo2.so"});
  platform::SetComponentModuleFileOverride(deep);
  EXPECT_EQ(prompts::ModuleFolder(), platform::JoinPath(Folder(), {L"a", L"b"}) + sep);

  platform::SetComponentModuleFileOverride(sep + L"libTembrixInfo2.so");
  EXPECT_EQ(prompts::ModuleFolder(), sep);

  // No module file name, or one without a folder: the database file name
  // alone, resolved against the current folder.
  platform::SetComponentModuleFileOverride(std::wstring());
  EXPECT_EQ(prompts::ModuleFolder(), L"");
  platform::SetComponentModuleFileOverride(std::wstring(L"libTembrixInfo2.so"));
  EXPECT_EQ(prompts::ModuleFolder(), L"");
}

TEST(QuoteSqlIdentifierTest, DoublesEmbeddedQuotes) {
  EXPECT_EQ(prompts::QuoteSqlIdentifier("ErrorMessages"), "\"ErrorMessages\"");
  EXPECT_EQ(prompts::QuoteSqlIdentifier("a\"b]"), "\"a\"\"b]\"");
  EXPECT_EQ(prompts::QuoteSqlIdentifier(""), "\"\"");
}

}  // namespace
}  // namespace tbx::test
