// The prompt table: lookups with fallbacks, substitution order, token
// tables, DEV application names, the missing database and the one
// instance of the process.
#include <chrono>
#include <memory>

#include "prompts/CPrompts.h"
#include "tests/prompts/StringsDatabase.h"
#include "tests/support/CallWithin.h"

struct CPromptsTestAccess {
  static CPrompts* Create(int iLanguage) { return new CPrompts(iLanguage); }
  static void Destroy(CPrompts* prompts) { delete prompts; }
};

namespace tbx::test {
namespace {

constexpr int kDeutsch = 3;
constexpr int kFrancais = 1;
constexpr int kKorean = 22;

using PromptsPtr = std::unique_ptr<CPrompts, void (*)(CPrompts*)>;

PromptsPtr MakePrompts(int iLanguage) {
  return PromptsPtr(CPromptsTestAccess::Create(iLanguage), &CPromptsTestAccess::Destroy);
}

// A product token table: every token prompt, in German, French and the
// default column, and prompt 18041 (the software name and, in "ErrorText",
// the DEV application name).
void AddProductTable(StringsDatabase& db, const std::wstring& table, const std::wstring& tag) {
  db.CreateTable(table);
  db.Insert(table, 18041, {{"Deutsch", L"Produkt " + tag}, {"EnglishInternational", L"Product " + tag},
                           {"ErrorText", L"Product " + tag + L" DEV"}});
  db.Insert(table, 2001, {{"Deutsch", L"Firma " + tag + L" <WEB_LINK_WORLD> <SOFTWARE_NAME> \\n"},
                          {"Francais", L"Société " + tag}});
  db.Insert(table, 2002, {{"EnglishInternational", L"NA"}});
  db.Insert(table, 2003, {{"EnglishInternational", L"Description one"}});
  db.Insert(table, 2008, {{"EnglishInternational", L"na"}});
  db.Insert(table, 2012, {{"EnglishInternational", L"world"}});
  // 2004, 2005, 2007: missing, so their tokens exist with empty values.
}

void AddGeneralTable(StringsDatabase& db, const std::vector<std::string>& columns = AllTextColumns()) {
  db.CreateTable(L"ErrorMessages", columns);
  db.Insert(L"ErrorMessages", 1,
            {{"Deutsch", L"Hallo <SOFTWARE_NAME>"}, {"EnglishInternational", L"Hello"}, {"ErrorText", L"Hello (text)"}});
  db.Insert(L"ErrorMessages", 2, {{"Deutsch", L""}, {"EnglishInternational", L""}, {"ErrorText", L"Error text two"}});
  db.Insert(L"ErrorMessages", 3, {{"Deutsch", std::nullopt}, {"EnglishInternational", std::nullopt}});
  db.Insert(L"ErrorMessages", 4, {{"Deutsch", L"Zeile1\\nZeile2\\\\n"}});
  db.Insert(L"ErrorMessages", 10,
            {{"Deutsch",
              L"<COMPANY_NAME>|<SUBSIDIARY_NAME>|<WEB_LINK_COMPANY>|<SOFTWARE_VERSION>|<SOFTWARE_DESCRIPTION2>|"
              L"<COMPANY_NAME>"}});
}

class PromptTableTest : public PromptsTest {
 protected:
  void BuildDatabase() {
    StringsDatabase db(DatabasePath());
    AddGeneralTable(db);
    AddProductTable(db, L"Product", L"P");
    AddProductTable(db, L"Other", L"O");
  }
};

TEST_F(PromptTableTest, PromptTextsFallbacksAndResults) {
  BuildDatabase();
  PromptsPtr prompts = MakePrompts(kDeutsch);
  prompts->InitTokens(L"Product", kDeutsch, L"9.1");

  struct Case {
    int id;
    const wchar_t* fallback;
    const wchar_t* text;
    bool result;
  };
  const Case cases[] = {
      {1, L"unused", L"Hallo Produkt P", true},
      // Empty in the language column and in "EnglishInternational": the
      // "ErrorText" text, never the fallback argument.
      {2, L"unused", L"Error text two", true},
      {3, L"unused", L"", true},
      {4, L"", L"Zeile1\r\nZeile2\\\r\n", true},
      // Absent: the fallback argument, substituted like any text.
      {99, L"Ersatz\\n<SOFTWARE_VERSION>", L"Ersatz\r\n9.1", false},
      {99, L"", L"", false},
  };
  for (const Case& c : cases) {
    std::wstring str = L"previous";
    EXPECT_EQ(prompts->GetPrompt(c.id, L"Product", str, c.fallback), c.result) << c.id;
    EXPECT_EQ(str, c.text) << c.id;
  }
  // The shorter forms: no fallback; no table name (the first token table).
  std::wstring str = L"previous";
  EXPECT_FALSE(prompts->GetPrompt(99, L"Product", str));
  EXPECT_EQ(str, L"");
  EXPECT_TRUE(prompts->GetPrompt(1, str));
  EXPECT_EQ(str, L"Hallo Produkt P");
}

TEST_F(PromptTableTest, TokensApplyByIncreasingIdAndNaRemovesThePlaceholder) {
  BuildDatabase();
  PromptsPtr prompts = MakePrompts(kDeutsch);
  prompts->InitTokens(L"Product", kDeutsch, L"9.1");
  std::wstring str;
  ASSERT_TRUE(prompts->GetPrompt(10, L"Product", str));
  // <COMPANY_NAME> (5) brings in <WEB_LINK_WORLD> (17, applied later: replaced)
  // and <SOFTWARE_NAME> (0, applied earlier: stays), and a backslash-n that
  // stays as it is; "NA" removes <SUBSIDIARY_NAME>, "na" is inserted; a
  // token whose prompt is missing removes its placeholder.
  const std::wstring company = L"Firma P world <SOFTWARE_NAME> \\n";
  EXPECT_EQ(str, company + L"||na|9.1||" + company);

  // A value holding its own placeholder is inserted once, not again.
  ASSERT_TRUE(prompts->SetToken(eCompanyName, L"Product", L"<COMPANY_NAME>!"));
  ASSERT_TRUE(prompts->GetPrompt(10, L"Product", str));
  EXPECT_EQ(str, L"<COMPANY_NAME>!||na|9.1||<COMPANY_NAME>!");

  // A table name for which no token table was built: nothing is replaced.
  ASSERT_TRUE(prompts->GetPrompt(10, L"Unknown", str));
  EXPECT_EQ(str, L"<COMPANY_NAME>|<SUBSIDIARY_NAME>|<WEB_LINK_COMPANY>|<SOFTWARE_VERSION>|<SOFTWARE_DESCRIPTION2>|"
                 L"<COMPANY_NAME>");
}

TEST_F(PromptTableTest, EmptyTableNameUsesTheTableWhoseNameSortsFirstInUtf16) {
  // U+1F600 is the surrogate pair D83D DE00 in UTF-16, so it sorts before
  // U+FFFD there although its code point is larger.
  const std::wstring astral = L"\U0001F600Prod";
  const std::wstring bmp = L"\uFFFDProd";
  {
    StringsDatabase db(DatabasePath());
    AddGeneralTable(db);
    AddProductTable(db, bmp, L"B");
    AddProductTable(db, astral, L"A");
  }
  PromptsPtr prompts = MakePrompts(kDeutsch);
  std::wstring str;
  ASSERT_TRUE(prompts->GetPrompt(1, str));
  EXPECT_EQ(str, L"Hallo <SOFTWARE_NAME>");  // no token table yet

  prompts->InitTokens(bmp, kDeutsch, L"1");
  prompts->InitTokens(astral, kDeutsch, L"2");
  ASSERT_TRUE(prompts->GetPrompt(1, str));
  EXPECT_EQ(str, L"Hallo Produkt A");
  TokenData token(L"kept", L"kept");
  ASSERT_TRUE(prompts->GetToken(eSoftwareVersion, L"", token));
  EXPECT_EQ(token.m_name, L"<SOFTWARE_VERSION>");
  EXPECT_EQ(token.m_value, L"2");

  const Utf16Less less;
  EXPECT_TRUE(less(astral, bmp));
  EXPECT_FALSE(less(bmp, astral));
  EXPECT_TRUE(less(L"Alpha", L"Zeta"));
  EXPECT_TRUE(less(L"Z", L"a"));  // case-sensitive, by code unit
  EXPECT_TRUE(less(L"Prod", L"Product"));
  EXPECT_FALSE(less(L"Prod", L"Prod"));
  EXPECT_TRUE(less(L"\U0001F600", L"\U0001F601"));
}

TEST_F(PromptTableTest, TokenTablesAreBuiltOnceInTheirOwnLanguage) {
  BuildDatabase();
  PromptsPtr prompts = MakePrompts(kDeutsch);
  // The token table's language may differ from the instance's.
  prompts->InitTokens(L"Product", kFrancais, L"1.0");
  prompts->InitTokens(L"Product", kDeutsch, L"2.0");
  TokenData token;
  ASSERT_TRUE(prompts->GetToken(eCompanyName, L"Product", token));
  EXPECT_EQ(token.m_name, L"<COMPANY_NAME>");
  EXPECT_EQ(token.m_value, L"Société P");
  ASSERT_TRUE(prompts->GetToken(eSoftwareVersion, L"Product", token));
  EXPECT_EQ(token.m_value, L"1.0");
  ASSERT_TRUE(prompts->GetToken(eWebLinkInstallation, L"Product", token));
  EXPECT_EQ(token.m_name, L"<WEB_LINK_INSTALLATION>");
  EXPECT_EQ(token.m_value, L"");
  // Every token of the id table exists after InitTokens.
  for (TokenIds id : {eSoftwareName, eSoftwareDescription1, eSoftwareDescription2, eSoftwareDescription3,
                      eCompanyName, eSubsidiaryName, eWebLinkInstallation, eWebLinkCompany, eSoftwareVersion,
                      eWebLinkWorld}) {
    EXPECT_TRUE(prompts->GetToken(id, L"Product", token)) << id;
  }
  // The general prompts keep the instance's language.
  std::wstring str;
  ASSERT_TRUE(prompts->GetPrompt(1, L"Product", str));
  EXPECT_EQ(str, L"Hallo Product P");
}

TEST_F(PromptTableTest, GetAndSetTokenFindTheirTableAndLeaveOutputsAloneOnFailure) {
  BuildDatabase();
  PromptsPtr prompts = MakePrompts(kDeutsch);
  TokenData token(L"name", L"value");
  EXPECT_FALSE(prompts->GetToken(eCompanyName, L"", token));  // no table at all
  EXPECT_FALSE(prompts->SetToken(eCompanyName, L"Product", L"x"));

  prompts->InitTokens(L"Product", kDeutsch, L"1");
  prompts->InitTokens(L"Other", kDeutsch, L"2");
  EXPECT_FALSE(prompts->GetToken(eCompanyName, L"Missing", token));
  EXPECT_FALSE(prompts->GetToken(static_cast<TokenIds>(1), L"Product", token));
  EXPECT_EQ(token.m_name, L"name");  // failures leave the output alone
  EXPECT_EQ(token.m_value, L"value");

  // An empty name reads the first table ("Other") but names no table for
  // SetToken; SetToken adds no token.
  EXPECT_FALSE(prompts->SetToken(eCompanyName, L"", L"x"));
  EXPECT_FALSE(prompts->SetToken(static_cast<TokenIds>(1), L"Product", L"x"));
  EXPECT_FALSE(prompts->GetToken(static_cast<TokenIds>(1), L"Product", token));
  ASSERT_TRUE(prompts->GetToken(eSoftwareVersion, L"", token));
  EXPECT_EQ(token.m_value, L"2");

  ASSERT_TRUE(prompts->SetToken(eSoftwareVersion, L"Product", L"3"));
  ASSERT_TRUE(prompts->GetToken(eSoftwareVersion, L"Product", token));
  EXPECT_EQ(token.m_value, L"3");
  std::wstring str;
  prompts->GetPrompt(99, L"Product", str, L"<SOFTWARE_VERSION>");
  EXPECT_EQ(str, L"3");
  ASSERT_TRUE(prompts->GetToken(eSoftwareVersion, L"Other", token));
  EXPECT_EQ(token.m_value, L"2");
}

TEST_F(PromptTableTest, DevApplicationNameComesFromTheErrorTextColumn) {
  {
    StringsDatabase db(DatabasePath());
    AddGeneralTable(db);
    AddProductTable(db, L"Product", L"P");
    db.CreateTable(L"DefaultOnly");
    db.Insert(L"DefaultOnly", 18041, {{"EnglishInternational", L"Default Name"}, {"ErrorText", L""}});
    db.CreateTable(L"NoName");
    db.Insert(L"NoName", 18041, {{"Deutsch", L"Nur Deutsch"}, {"EnglishInternational", L""}});
  }
  PromptsPtr prompts = MakePrompts(kDeutsch);
  for (const wchar_t* table : {L"Product", L"DefaultOnly", L"NoName", L"NoSuchTable"}) {
    prompts->InitTokens(table, kDeutsch, L"1");
  }
  std::wstring name = L"unchanged";
  ASSERT_TRUE(prompts->GetDEVAppName(L"Product", name));
  EXPECT_EQ(name, L"Product P DEV");
  ASSERT_TRUE(prompts->GetDEVAppName(L"DefaultOnly", name));
  EXPECT_EQ(name, L"Default Name");
  name = L"unchanged";
  EXPECT_FALSE(prompts->GetDEVAppName(L"NoName", name));
  EXPECT_FALSE(prompts->GetDEVAppName(L"NoSuchTable", name));
  EXPECT_FALSE(prompts->GetDEVAppName(L"", name));
  EXPECT_EQ(name, L"unchanged");
  // The software-name token is language-dependent, the DEV name is not.
  TokenData token;
  ASSERT_TRUE(prompts->GetToken(eSoftwareName, L"NoName", token));
  EXPECT_EQ(token.m_value, L"Nur Deutsch");
  // A table missing from the database still has its version token.
  ASSERT_TRUE(prompts->GetToken(eSoftwareVersion, L"NoSuchTable", token));
  EXPECT_EQ(token.m_value, L"1");
}

// Of two rows numbered 18041 the first one the query returns decides the DEV
// application name, as it decides every other prompt: its "ErrorText", else
// its "EnglishInternational" text; when both are empty there is no name,
// even though the second row has one.
TEST_F(PromptTableTest, FirstOfTwoDevApplicationNameRowsDecides) {
  {
    StringsDatabase db(DatabasePath());
    AddGeneralTable(db);
    db.CreateTable(L"Twice");
    db.Insert(L"Twice", 2001, {{"EnglishInternational", L"Company"}});
    db.Insert(L"Twice", 18041, {{"Deutsch", L"Erster"}, {"ErrorText", L"First DEV"}});
    db.Insert(L"Twice", 18041, {{"Deutsch", L"Zweiter"}, {"ErrorText", L"Second DEV"}});
    db.CreateTable(L"FirstDefault");
    db.Insert(L"FirstDefault", 18041, {{"EnglishInternational", L"First default"}, {"ErrorText", std::nullopt}});
    db.Insert(L"FirstDefault", 18041, {{"EnglishInternational", L"Second default"}, {"ErrorText", L"Second DEV"}});
    db.CreateTable(L"FirstEmpty");
    db.Insert(L"FirstEmpty", 18041, {{"EnglishInternational", L""}, {"ErrorText", L""}});
    db.Insert(L"FirstEmpty", 18041, {{"EnglishInternational", L"Second default"}, {"ErrorText", L"Second DEV"}});
  }
  PromptsPtr prompts = MakePrompts(kDeutsch);
  struct Case {
    const wchar_t* table;
    bool known;
    const wchar_t* devName;
    const wchar_t* softwareName;
  };
  const Case cases[] = {
      {L"Twice", true, L"First DEV", L"Erster"},
      {L"FirstDefault", true, L"First default", L"First default"},
      {L"FirstEmpty", false, L"none", L""},
  };
  for (const Case& c : cases) {
    prompts->InitTokens(c.table, kDeutsch, L"1");
    std::wstring name = L"none";
    EXPECT_EQ(prompts->GetDEVAppName(c.table, name), c.known) << c.table;
    EXPECT_EQ(name, c.devName) << c.table;
    TokenData token;
    ASSERT_TRUE(prompts->GetToken(eSoftwareName, c.table, token)) << c.table;
    EXPECT_EQ(token.m_value, c.softwareName) << c.table;
  }
  EXPECT_TRUE(Debug().empty());
}

TEST_F(PromptTableTest, MissingDatabaseGivesFallbackTextsAndEmptyTokens) {
  PromptsPtr prompts = MakePrompts(kDeutsch);
  EXPECT_EQ(Debug().size(), 2u);  // both reads of "ErrorMessages" report the missing file
  for (const std::string& message : Debug()) {
    EXPECT_EQ(message.rfind("ERROR: cannot open strings database: ", 0), 0u) << message;
  }
  prompts->InitTokens(L"Product", kDeutsch, L"4.2");
  std::wstring str;
  EXPECT_FALSE(prompts->GetPrompt(1, L"Product", str, L"<SOFTWARE_NAME> <SOFTWARE_VERSION>\\n<COMPANY_NAME>."));
  EXPECT_EQ(str, L" 4.2\r\n.");
  EXPECT_FALSE(prompts->GetPrompt(1, str));
  EXPECT_EQ(str, L"");
  std::wstring name = L"unchanged";
  EXPECT_FALSE(prompts->GetDEVAppName(L"Product", name));
  EXPECT_EQ(name, L"unchanged");
  EXPECT_TRUE(platform::ListFiles(Folder()).empty());
}

// A crafted database whose general table and token table are views that
// never end: the prompt table is still built, at once, with the fallback
// texts, as for a missing table.
TEST_F(PromptTableTest, EndlessViewsInsteadOfTablesGiveTheFallbacks) {
  {
    StringsDatabase db(DatabasePath());
    const std::string endless =
        " AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT 'x' AS \"Deutsch\", "
        "'x' AS \"EnglishInternational\", 'x' AS \"ErrorText\", i AS \"ErrorNumber\" FROM n";
    db.Exec("CREATE VIEW \"ErrorMessages\"" + endless);
    db.Exec("CREATE VIEW \"Product\"" + endless);
  }
  PromptsPtr prompts = CallWithin(std::chrono::seconds(20), "building the prompt table", [] {
    PromptsPtr built = MakePrompts(kDeutsch);
    built->InitTokens(L"Product", kDeutsch, L"4.2");
    return built;
  });
  std::wstring str;
  EXPECT_FALSE(prompts->GetPrompt(1, L"Product", str, L"<SOFTWARE_NAME> <SOFTWARE_VERSION>"));
  EXPECT_EQ(str, L" 4.2");
  std::wstring name = L"unchanged";
  EXPECT_FALSE(prompts->GetDEVAppName(L"Product", name));
  EXPECT_EQ(name, L"unchanged");
}

TEST_F(PromptTableTest, MissingLanguageColumnLeavesOnlyTheErrorTextFallbacks) {
  {
    StringsDatabase db(DatabasePath());
    AddGeneralTable(db, {"EnglishInternational", "Deutsch", "ErrorText"});
  }
  PromptsPtr prompts = MakePrompts(kKorean);
  ASSERT_EQ(Debug().size(), 1u);
  EXPECT_EQ(Debug()[0], "ERROR: failed sql query: 1 - no such column: Korean\n");
  struct Case {
    int id;
    const wchar_t* fallback;
    const wchar_t* text;
  };
  for (const Case& c : {Case{1, L"", L"Hello (text)"}, Case{2, L"", L"Error text two"},
                        Case{1, L"argument", L"argument"}, Case{99, L"", L""}}) {
    std::wstring str;
    EXPECT_FALSE(prompts->GetPrompt(c.id, L"", str, c.fallback));
    EXPECT_EQ(str, c.text) << c.id;
  }
}

// The instance of the process is built by its first caller, in that
// caller's language; runs in a child so that no other test has built it.
TBX_TEST_CHILD(prompts_first_caller_language) {
  platform::SetComponentModuleFileOverride(args.at(0));
  CPrompts& first = CPrompts::GetPromptsInstance(kDeutsch);
  CPrompts& second = CPrompts::GetPromptsInstance(kFrancais);
  if (&first != &second) return 2;
  std::wstring str;
  if (!second.GetPrompt(1, str) || str != L"Hallo <SOFTWARE_NAME>") return 3;
  return 0;
}

TEST_F(PromptTableTest, OneInstancePerProcessInTheFirstCallersLanguage) {
  {
    StringsDatabase db(DatabasePath());
    AddGeneralTable(db);
  }
  EXPECT_EQ(RunChild("prompts_first_caller_language", {ModuleFile()}), 0);
}

}  // namespace
}  // namespace tbx::test
