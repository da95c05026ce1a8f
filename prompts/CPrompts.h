// The process-wide table of localised prompt texts.
//
// CPrompts::GetPromptsInstance builds the one instance of the process on its
// first call, in that caller's language, and returns it to every later
// caller whatever language they pass. Building reads table "ErrorMessages"
// of the strings database "TembrixLicenseWizard.adb" (beside the component)
// twice: the instance's language column into m_prompts and the "ErrorText"
// column into m_fallbackPrompts. Those two never change afterwards.
//
// A token table is built once per product table name by InitTokens: the
// product's own database table gives the token values (the prompt numbers
// below) and, read in its "ErrorText" column, the DEV application name
// (prompt 18041). A missing database leaves every table empty: prompts give
// their fallback texts, tokens exist with empty values (their placeholders
// are removed), only "<SOFTWARE_VERSION>" carries the version passed in.
//
// GetPrompt substitutes in this order: backslash-n becomes CR LF, then each
// token of the named table (the table with the smallest name when the name
// is empty) by increasing TokenIds value; a token whose value is exactly
// "NA" removes its placeholder. Each replacement replaces all
// non-overlapping occurrences from left to right in the text as it stood
// before it; what one replacement inserts is not searched again by that
// replacement, but later ones do see it.
//
// Token-table names are ordered by their UTF-16 code units (case-sensitive,
// unsigned) on both targets.
//
// Threads: building the instance is serialised by the function-local static;
// nothing else takes a lock. GetPrompt, GetToken and GetDEVAppName only
// read; InitTokens and SetToken must not run alongside any other operation.
// Looking a prompt up never touches the database.
#pragma once

#include <map>
#include <string>

#include "foundation/QonHashTable.h"

enum TokenIds : int {
  eSoftwareName = 0,
  eSoftwareDescription1 = 2,
  eSoftwareDescription2 = 3,
  eSoftwareDescription3 = 4,
  eCompanyName = 5,
  eSubsidiaryName = 6,
  eWebLinkInstallation = 8,
  eWebLinkCompany = 9,
  eSoftwareVersion = 13,
  eWebLinkWorld = 17,
};

// Orders wide strings by their UTF-16 code units, as Windows compares them
// (on Linux a character outside the Basic Multilingual Plane sorts by its
// high surrogate, so below U+E000..U+FFFF).
struct Utf16Less {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};

class TokenData {
 public:
  TokenData() = default;
  TokenData(const std::wstring& strName, const std::wstring& strValue) : m_name(strName), m_value(strValue) {}
  TokenData(const TokenData&) = default;
  TokenData& operator=(const TokenData&) = default;

  std::wstring m_name;   // the placeholder, e.g. "<COMPANY_NAME>"
  std::wstring m_value;  // what replaces it
};

class TokensTableData {
 public:
  TokensTableData() : m_prompts(0, 8) {}
  explicit TokensTableData(const std::wstring& strTokensTableName)
      : m_tokensTableName(strTokensTableName), m_prompts(0, 8) {}
  TokensTableData(const TokensTableData&) = default;
  TokensTableData& operator=(const TokensTableData&) = default;

  std::wstring m_tokensTableName;
  std::map<TokenIds, TokenData> m_tokens;
  QonIntStringTable m_prompts;  // the database table's texts in the language it was built with
};

class CPrompts {
 public:
  static CPrompts& GetPromptsInstance(int iLanguage);

  // str is always set: the prompt's text (or, when that is empty, its
  // "ErrorText" text), else strFallback, with the substitutions applied.
  // True when idString is in the instance's language table.
  bool GetPrompt(int idString, const std::wstring& strTableName, std::wstring& str,
                 const std::wstring& strFallback) const;
  bool GetPrompt(int idString, const std::wstring& strTableName, std::wstring& str) const;
  bool GetPrompt(int idString, std::wstring& str) const;

  bool GetToken(TokenIds eTokenId, const std::wstring& strTableName, TokenData& token) const;
  // Changes the value of an existing token of the table named exactly
  // strTableName; never adds a token or a table.
  bool SetToken(TokenIds eTokenId, const std::wstring& strTableName, const std::wstring& strTokenValue);
  // Builds the token table once; later calls for the same table change
  // nothing (their language and version are not used).
  void InitTokens(const std::wstring& strTableName, int iLanguage, const std::wstring& strVersion);
  bool GetDEVAppName(const std::wstring& strTableName, std::wstring& strDevAppName) const;

  CPrompts(const CPrompts&) = delete;
  CPrompts& operator=(const CPrompts&) = delete;

 private:
  friend struct CPromptsTestAccess;

  explicit CPrompts(int iLanguage);
  virtual ~CPrompts();

  void Init(int iLanguage);
  std::wstring GetLanguageColumn(int iLanguage) const;
  void InitToken(TokensTableData& tableData, TokenIds id, const std::wstring& name, int promptId);
  void InitDEVAppName(const std::wstring& strTableName);
  // The table GetToken reads: the first one for an empty name, else the one
  // stored under exactly that name; null when there is none.
  const TokensTableData* FindTokensTable(const std::wstring& strTableName) const;

  QonIntStringTable m_prompts;
  QonIntStringTable m_fallbackPrompts;
  std::map<std::wstring, TokensTableData, Utf16Less> m_tokensTables;
  std::map<std::wstring, std::wstring, Utf16Less> m_devAppNames;
};
