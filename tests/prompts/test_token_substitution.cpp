// Substitution: the tracked '<' positions must give exactly what the line
// break escape and every token's plain replace-all one after the other
// give, including where a replacement joins or inserts a later placeholder.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "prompts/TokenSubstitution.h"

namespace tbx::test {
namespace {

using Tokens = std::map<TokenIds, TokenData>;

std::wstring Sequential(std::wstring text, const Tokens& tokens) {
  prompts::ReplaceAll(text, L"\\n", L"\r\n");
  for (const auto& [id, token] : tokens) prompts::ReplaceAll(text, token.m_name, prompts::ReplacementOf(token));
  return text;
}

std::wstring Applied(std::wstring text, const Tokens& tokens) {
  prompts::Substitute(text, &tokens);
  return text;
}

const Tokens kProductTokens = {
    {eSoftwareName, {L"<SOFTWARE_NAME>", L"Quorvane"}},
    {eCompanyName, {L"<COMPANY_NAME>", L"Tembrix <WEB_LINK_WORLD>"}},
    {eSubsidiaryName, {L"<SUBSIDIARY_NAME>", L"NA"}},
    {eWebLinkCompany, {L"<WEB_LINK_COMPANY>", L""}},
    {eSoftwareVersion, {L"<SOFTWARE_VERSION>", L"2.4.1"}},
    {eWebLinkWorld, {L"<WEB_LINK_WORLD>", L"world"}},
};

TEST(TokenSubstitution, GivesWhatThePlainReplacementsGive) {
  struct Case {
    const wchar_t* text;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"<SOFTWARE_NAME> <SOFTWARE_VERSION> von <COMPANY_NAME>", L"Quorvane 2.4.1 von Tembrix world"},
      {L"no placeholder", L"no placeholder"},
      {L"", L""},
      {L"<<SOFTWARE_NAME>>", L"<Quorvane>"},
      {L"\\n<SOFTWARE_NAME>\\\\n\\", L"\r\nQuorvane\\\r\n\\"},
      {L"<SOFTWARE_NAME", L"<SOFTWARE_NAME"},
      // Removing a placeholder joins one that was not there: a later
      // token's is replaced, an earlier one's stays.
      {L"<SOFTWARE<SUBSIDIARY_NAME>_VERSION>", L"2.4.1"},
      {L"<COMPANY<WEB_LINK_COMPANY>_NAME>", L"<COMPANY_NAME>"},
      {L"<COMPANY<SUBSIDIARY_NAME>_NAME>", L"<COMPANY_NAME>"},
      {L"<SOFTWARE<COMPANY_NAME>_NAME>", L"<SOFTWARETembrix world_NAME>"},
      // A value brings in a later placeholder, replaced too.
      {L"<COMPANY_NAME>|<COMPANY_NAME>", L"Tembrix world|Tembrix world"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Applied(c.text, kProductTokens), c.expected) << c.text;
    EXPECT_EQ(Sequential(c.text, kProductTokens), c.expected) << c.text;
  }
}

TEST(TokenSubstitution, TextsWithMoreOpeningsThanTrackedAndOddNames) {
  std::wstring many;
  for (int i = 0; i < 100; ++i) many += L"<SOFTWARE_NAME><";
  EXPECT_EQ(Applied(many, kProductTokens), Sequential(many, kProductTokens));
  // A value holding many openings, and names that do not begin with '<'
  // or are empty.
  Tokens odd = {
      {eSoftwareName, {L"x", L"<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<"}},
      {eCompanyName, {L"", L"never"}},
      {eSoftwareVersion, {L"<<", L"<"}},
      {eWebLinkWorld, {L"<", L"[]"}},
  };
  for (const wchar_t* text : {L"axbxc", L"<<<x>>", L"x<x<<x<<<"})
    EXPECT_EQ(Applied(text, odd), Sequential(text, odd)) << text;
}

// Texts and values pieced together from placeholders, their halves and
// brackets, so that replacements insert, join and split placeholders.
TEST(TokenSubstitution, RandomTextsAgreeWithThePlainReplacements) {
  const std::vector<std::wstring> pieces = {L"<SOFTWARE_NAME>", L"<COMPANY_NAME>", L"<SUBSIDIARY_NAME>",
                                            L"<WEB_LINK_WORLD>", L"<SOFTWARE_VERSION>", L"<COMPANY", L"_NAME>",
                                            L"<SOFTWARE", L"<", L">", L"a", L" ", L"NA", L"\\", L"n"};
  std::mt19937 random(20240611);
  auto piecedTogether = [&](int most) {
    std::wstring text;
    const int count = std::uniform_int_distribution<int>(0, most)(random);
    for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    return text;
  };
  for (int round = 0; round < 3000; ++round) {
    Tokens tokens;
    for (const auto& [id, token] : kProductTokens) {
      const std::wstring value = random() % 4 == 0 ? L"NA" : piecedTogether(3);
      tokens[id] = TokenData(token.m_name, value);
    }
    const std::wstring text = piecedTogether(12);
    ASSERT_EQ(Applied(text, tokens), Sequential(text, tokens)) << text;
  }
}

}  // namespace
}  // namespace tbx::test
