// The strings-database reader: rows, fallbacks, failures, hostile names,
// WAL and read-only databases, the module folder.
#include <filesystem>
#include <map>

#include "prompts/TbLicensePrompts.h"
#include "tests/prompts/StringsDatabase.h"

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
    for (int i = 1; i <= 4; ++i) db.Insert(L"Rows", i, {{"Deutsch", L"row " + std::to_wstring(i)}});
    // From the third row on, computing "ErrorNumber" raises an integer
    // overflow, so sqlite3_step fails after two rows.
    db.Exec(
        "CREATE VIEW Failing AS SELECT \"Deutsch\", \"EnglishInternational\", "
        "CASE WHEN \"ErrorNumber\" < 3 THEN \"ErrorNumber\" ELSE abs(-9223372036854775807 - 1) END "
        "AS \"ErrorNumber\" FROM Rows");
  }
  QonIntStringTable empty(0, 8);
  EXPECT_TRUE(TbLicensePrompts::getPrompts(kFile, L"Empty", L"Deutsch", empty));
  EXPECT_TRUE(Contents(empty, {0, 1}).empty());

  QonIntStringTable partial(0, 8);
  EXPECT_TRUE(TbLicensePrompts::getPrompts(kFile, L"Failing", L"Deutsch", partial));
  EXPECT_EQ(Contents(partial, {0, 1, 2, 3, 4}), (std::map<int, std::wstring>{{1, L"row 1"}, {2, L"row 2"}}));
  EXPECT_TRUE(Debug().empty());
}

// A WAL-mode database reads without its side files and creates none, also
// in a folder that cannot be written; while a writer holds pending changes in
// the "-wal" file, those are read too.
TEST_F(StringsReaderTest, WalDatabaseReadsAndNothingIsCreatedBesideIt) {
  {
    StringsDatabase db(DatabasePath());
    db.Exec("PRAGMA journal_mode=WAL");
    db.CreateTable(L"ErrorMessages");
    db.Insert(L"ErrorMessages", 1, {{"Deutsch", L"Eins"}});
  }
  ASSERT_EQ(FilesIn(Folder()), std::vector<std::wstring>{kFile});

  QonIntStringTable target(0, 8);
  ASSERT_TRUE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", target));
  EXPECT_EQ((*target.find(1)).data, L"Eins");
  EXPECT_EQ(FilesIn(Folder()), std::vector<std::wstring>{kFile});

  namespace fs = std::filesystem;
  const fs::path folder(Folder());
  fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  QonIntStringTable readOnly(0, 8);
  EXPECT_TRUE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", readOnly));
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(Contents(readOnly, {1}), (std::map<int, std::wstring>{{1, L"Eins"}}));
  EXPECT_EQ(FilesIn(Folder()), std::vector<std::wstring>{kFile});

  // A writer with pending changes in the "-wal" file.
  StringsDatabase writer(DatabasePath());
  writer.Exec("PRAGMA wal_autocheckpoint=0");
  writer.Insert(L"ErrorMessages", 2, {{"Deutsch", L"Zwei"}});
  ASSERT_TRUE(platform::FileExists(DatabasePath() + L"-wal"));
  const std::vector<std::wstring> before = FilesIn(Folder());
  QonIntStringTable live(0, 8);
  ASSERT_TRUE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", live));
  EXPECT_EQ(Contents(live, {1, 2}), (std::map<int, std::wstring>{{1, L"Eins"}, {2, L"Zwei"}}));
  EXPECT_EQ(FilesIn(Folder()), before);
}

TEST_F(StringsReaderTest, FolderNamesWithUriCharactersAreRead) {
  TempFolder root;
  const std::wstring folder = root.Sub({L"Tembrix 100% #&=;[x] \u00E9\U0001F600"});
  ASSERT_TRUE(platform::CreateDirectories(folder));
  platform::SetComponentModuleFileOverride(platform::JoinPath(folder, {L"libTembrixInfo2.so"}));
  {
    StringsDatabase db(platform::JoinPath(folder, {kFile}));
    db.CreateTable(L"ErrorMessages");
    db.Insert(L"ErrorMessages", 1, {{"Deutsch", L"Eins"}});
  }
  QonIntStringTable target(0, 8);
  ASSERT_TRUE(TbLicensePrompts::getPrompts(kFile, L"ErrorMessages", L"Deutsch", target));
  EXPECT_EQ((*target.find(1)).data, L"Eins");
  EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{kFile});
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
