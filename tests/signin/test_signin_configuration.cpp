// The sign-in configuration values: masked in memory, unmasked into a new
// string by each getter, the test addresses chosen by the test-mode flag at
// every look-up.
#include "signin/NamedAccountManager.h"
#include "signin/SignInConfiguration.h"
#include "tbx/BuildSettings.h"
#include "tests/signin/SignInTestUtil.h"

namespace tbx::test {
namespace {

class SignInConfigurationTest : public SignInTest {};

// The getters in the order of the stored values; the two policies are the
// system's own texts, the rest build settings.
std::vector<std::wstring> PlainValues() {
  const std::wstring quorvaneScope = TBX_SIGNIN_QUORVANE_API_SCOPE, sessionsScope = TBX_SIGNIN_SESSIONS_API_SCOPE;
  return {TBX_SIGNIN_CLIENT_ID,
          L"B2C_1A_SEAMLESSMIGRATION_SIGNUPORSIGNIN",
          L"B2C_1A_SEAMLESSMIGRATION_PASSWORDRESET",
          TBX_SIGNIN_QUORVANE_API_TEST_URL,
          TBX_SIGNIN_QUORVANE_API_URL,
          TBX_SIGNIN_SESSIONS_API_TEST_URL,
          TBX_SIGNIN_SESSIONS_API_URL,
          quorvaneScope,
          quorvaneScope,
          sessionsScope,
          sessionsScope};
}

TEST_F(SignInConfigurationTest, StoredValuesDifferFromThePlainOnesByTheMaskUnitByUnit) {
  const std::vector<std::wstring> stored = signin::StoredSignInValuesForTesting();
  const std::vector<std::wstring> plain = PlainValues();
  ASSERT_EQ(stored.size(), 11u);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    ASSERT_EQ(stored[i].size(), plain[i].size()) << i;
    for (std::size_t u = 0; u < plain[i].size(); ++u)
      EXPECT_EQ(stored[i][u], static_cast<wchar_t>(plain[i][u] ^ signin::kSignInValueMask)) << i << " " << u;
    EXPECT_EQ(NamedAccountManager::GetPolicy(stored[i]), plain[i]);
  }
  static_assert(signin::kSignInValueMask >= 1 && signin::kSignInValueMask <= 255);
}

TEST_F(SignInConfigurationTest, ProductionWithoutTheFlagTestAddressesWithIt) {
  EXPECT_EQ(NamedAccountManager::GetClientId(), TBX_SIGNIN_CLIENT_ID);
  EXPECT_EQ(NamedAccountManager::GetSignUpSignInPolicy(), L"B2C_1A_SEAMLESSMIGRATION_SIGNUPORSIGNIN");
  EXPECT_EQ(NamedAccountManager::GetResetPasswordPolicy(), L"B2C_1A_SEAMLESSMIGRATION_PASSWORDRESET");
  const std::wstring quorvaneScope = TBX_SIGNIN_QUORVANE_API_SCOPE, sessionsScope = TBX_SIGNIN_SESSIONS_API_SCOPE;
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(NamedAccountManager::GetQuorvaneUrl(), TBX_SIGNIN_QUORVANE_API_URL);
    EXPECT_EQ(NamedAccountManager::GetSessionsUrl(), TBX_SIGNIN_SESSIONS_API_URL);
    EXPECT_EQ(NamedAccountManager::GetQuorvaneScope(), quorvaneScope);
    EXPECT_EQ(NamedAccountManager::GetSessionsScope(), sessionsScope);

    SetTestMode("true");  // takes effect at the next look-up
    EXPECT_EQ(NamedAccountManager::GetQuorvaneUrl(), TBX_SIGNIN_QUORVANE_API_TEST_URL);
    EXPECT_EQ(NamedAccountManager::GetUrl(false), TBX_SIGNIN_SESSIONS_API_TEST_URL);
    EXPECT_EQ(NamedAccountManager::GetScope(true), quorvaneScope);
    EXPECT_EQ(NamedAccountManager::GetSessionsScope(), sessionsScope);
    SetTestMode("false");
  }
  EXPECT_NE(quorvaneScope, sessionsScope);
}

bool IsGuid(std::wstring_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != L'-' : !((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'))) return false;
  }
  return true;
}

// "https://" + host, nothing after it.
bool IsBaseAddress(std::wstring_view text) {
  return text.rfind(L"https://", 0) == 0 && text.size() > 8 && text.find(L'/', 8) == std::wstring_view::npos;
}

// "https://<tenant host>/<guid>/access_as_user"
std::wstring_view ScopeHost(std::wstring_view scope) {
  if (scope.rfind(L"https://", 0) != 0) return {};
  const std::size_t slash = scope.find(L'/', 8);
  if (slash == std::wstring_view::npos || scope.substr(slash + 37) != L"/access_as_user" ||
      !IsGuid(scope.substr(slash + 1, 36)))
    return {};
  return scope.substr(8, slash - 8);
}

TEST_F(SignInConfigurationTest, BuiltInValuesHaveTheirForms) {
  EXPECT_TRUE(IsGuid(NamedAccountManager::GetClientId()));
  for (const wchar_t* url : {TBX_SIGNIN_QUORVANE_API_TEST_URL, TBX_SIGNIN_QUORVANE_API_URL,
                             TBX_SIGNIN_SESSIONS_API_TEST_URL, TBX_SIGNIN_SESSIONS_API_URL})
    EXPECT_TRUE(IsBaseAddress(url)) << url;
  const std::wstring quorvane = NamedAccountManager::GetQuorvaneScope();
  const std::wstring sessions = NamedAccountManager::GetSessionsScope();
  EXPECT_FALSE(ScopeHost(quorvane).empty());
  EXPECT_EQ(ScopeHost(quorvane), ScopeHost(sessions));
}

TEST_F(SignInConfigurationTest, ChangingAReturnedTextLeavesTheStoredValue) {
  std::wstring id = NamedAccountManager::GetClientId();
  id[0] = L'#';
  EXPECT_EQ(NamedAccountManager::GetClientId(), TBX_SIGNIN_CLIENT_ID);
}

}  // namespace
}  // namespace tbx::test
