#include "prompts/CPrompts.h"

#include <cstdint>
#include <iterator>
#include <string_view>

#include "platform/LifetimeTrace.h"
#include "prompts/LanguageColumns.h"
#include "platform/Text.h"
#include "prompts/TbLicensePrompts.h"
#include "prompts/TokenSubstitution.h"

namespace {

constexpr wchar_t kDatabaseFileName[] = L"TembrixLicenseWizard.adb";
constexpr wchar_t kGeneralTable[] = L"ErrorMessages";
constexpr wchar_t kFallbackColumn[] = L"ErrorText";
constexpr int kDevAppNamePrompt = 18041;

struct TokenRow {
  TokenIds id;
  const wchar_t* placeholder;
  int promptId;  // 0: not read from the database
};

// In the order InitTokens builds them.
constexpr TokenRow kTokenRows[] = {
    {eSoftwareName, L"<SOFTWARE_NAME>", kDevAppNamePrompt},
    {eSoftwareDescription1, L"<SOFTWARE_DESCRIPTION1>", 2003},
    {eSoftwareDescription2, L"<SOFTWARE_DESCRIPTION2>", 2004},
    {eSoftwareDescription3, L"<SOFTWARE_DESCRIPTION3>", 2005},
    {eCompanyName, L"<COMPANY_NAME>", 2001},
    {eSubsidiaryName, L"<SUBSIDIARY_NAME>", 2002},
    {eWebLinkInstallation, L"<WEB_LINK_INSTALLATION>", 2007},
    {eWebLinkCompany, L"<WEB_LINK_COMPANY>", 2008},
    {eSoftwareVersion, L"<SOFTWARE_VERSION>", 0},
    {eWebLinkWorld, L"<WEB_LINK_WORLD>", 2012},
};

}  // namespace

bool Utf16Less::operator()(const std::wstring& a, const std::wstring& b) const {
  return tbx::platform::CompareUtf16(a, b) < 0;
}

CPrompts& CPrompts::GetPromptsInstance(int iLanguage) {
  // Built by the first call under the runtime's thread-safe guard (again by
  // the next one should the construction throw), destroyed at unload in
  // reverse order of first use among the singletons.
  static CPrompts instance(iLanguage);
  return instance;
}

CPrompts::CPrompts(int iLanguage) : m_prompts(0, 8), m_fallbackPrompts(0, 8) {
  Init(iLanguage);
  TBX_LIFETIME_TRACE("prompt table", "built");
}

// Members go in reverse order: DEV names, token tables, fallbacks, prompts.
CPrompts::~CPrompts() { TBX_LIFETIME_TRACE("prompt table", "destroyed"); }

void CPrompts::Init(int iLanguage) {
  // A failed read leaves its table empty; the prompts then give their
  // fallback texts.
  TbLicensePrompts::getPrompts(kDatabaseFileName, kGeneralTable, GetLanguageColumn(iLanguage), m_prompts);
  TbLicensePrompts::getPrompts(kDatabaseFileName, kGeneralTable, kFallbackColumn, m_fallbackPrompts);
}

std::wstring CPrompts::GetLanguageColumn(int iLanguage) const {
  std::wstring column;
  InfoGetLanguageColName(column, iLanguage);
  return column;
}

bool CPrompts::GetPrompt(int idString, const std::wstring& strTableName, std::wstring& str,
                         const std::wstring& strFallback) const {
  const QonIntStringTable::iterator found = m_prompts.find(idString);
  const bool result = found != m_prompts.end();
  const std::wstring* text = result ? &(*found).data : &strFallback;
  if (text->empty()) {
    const QonIntStringTable::iterator fallback = m_fallbackPrompts.find(idString);
    if (fallback != m_fallbackPrompts.end()) text = &(*fallback).data;
  }
  str = *text;

  // Every token id resolves to the same table, so it is looked up once.
  const TokensTableData* table = FindTokensTable(strTableName);
  tbx::prompts::Substitute(str, table != nullptr ? &table->m_tokens : nullptr);
  return result;
}

bool CPrompts::GetPrompt(int idString, const std::wstring& strTableName, std::wstring& str) const {
  return GetPrompt(idString, strTableName, str, std::wstring());
}

bool CPrompts::GetPrompt(int idString, std::wstring& str) const {
  return GetPrompt(idString, std::wstring(), str, std::wstring());
}

const TokensTableData* CPrompts::FindTokensTable(const std::wstring& strTableName) const {
  if (strTableName.empty()) return m_tokensTables.empty() ? nullptr : &m_tokensTables.begin()->second;
  // Most processes hold one table, asked for by its own name: equal texts
  // are always the same key, so that case needs no walk through the map
  // (the map's order can also hold other texts equal to the name in
  // UTF-16, which the search below finds).
  const auto first = m_tokensTables.begin();
  if (first != m_tokensTables.end() && first->first == strTableName) return &first->second;
  const auto found = m_tokensTables.find(strTableName);
  return found == m_tokensTables.end() ? nullptr : &found->second;
}

bool CPrompts::GetToken(TokenIds eTokenId, const std::wstring& strTableName, TokenData& token) const {
  const TokensTableData* table = FindTokensTable(strTableName);
  if (table == nullptr) return false;
  const auto found = table->m_tokens.find(eTokenId);
  if (found == table->m_tokens.end()) return false;
  token = found->second;
  return true;
}

bool CPrompts::SetToken(TokenIds eTokenId, const std::wstring& strTableName, const std::wstring& strTokenValue) {
  const auto table = m_tokensTables.find(strTableName);
  if (table == m_tokensTables.end()) return false;
  const auto token = table->second.m_tokens.find(eTokenId);
  if (token == table->second.m_tokens.end()) return false;
  token->second.m_value = strTokenValue;
  return true;
}

bool CPrompts::GetDEVAppName(const std::wstring& strTableName, std::wstring& strDevAppName) const {
  const auto found = m_devAppNames.find(strTableName);
  if (found == m_devAppNames.end()) return false;
  strDevAppName = found->second;
  return true;
}

void CPrompts::InitTokens(const std::wstring& strTableName, int iLanguage, const std::wstring& strVersion) {
  const auto existing = m_tokensTables.find(strTableName);
  if (existing != m_tokensTables.end() && !existing->second.m_tokens.empty()) return;

  TokensTableData& table = m_tokensTables.insert_or_assign(strTableName, TokensTableData(strTableName)).first->second;
  table.m_tokens[eSoftwareVersion] = TokenData(L"<SOFTWARE_VERSION>", strVersion);
  TbLicensePrompts::getPrompts(kDatabaseFileName, strTableName, GetLanguageColumn(iLanguage), table.m_prompts);
  for (const TokenRow& row : kTokenRows) {
    if (row.id == eSoftwareVersion) continue;
    InitToken(table, row.id, row.placeholder, row.promptId);
  }
  InitDEVAppName(strTableName);
}

void CPrompts::InitToken(TokensTableData& tableData, TokenIds id, const std::wstring& name, int promptId) {
  std::wstring value;
  if (promptId > 0) {
    const QonIntStringTable::iterator found = tableData.m_prompts.find(promptId);
    if (found != tableData.m_prompts.end()) value = (*found).data;
  }
  tableData.m_tokens[id] = TokenData(name, value);
}

// The "ErrorText" read of the table is needed for prompt 18041 alone, so
// only that text is kept (the first row of that number, as a read into a
// table would keep it); no temporary table of every row is built.
void CPrompts::InitDEVAppName(const std::wstring& strTableName) {
  std::wstring value;
  tbx::prompts::ReadOnePrompt(kDatabaseFileName, strTableName, kFallbackColumn, kDevAppNamePrompt, value);
  if (!value.empty()) m_devAppNames[strTableName] = value;
}
