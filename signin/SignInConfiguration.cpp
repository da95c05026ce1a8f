#include "signin/SignInConfiguration.h"

#include "signin/CredentialsManager.h"
#include "signin/NamedAccountManager.h"
#include "tbx/BuildSettings.h"

namespace {

// Built at start-up: the plain text is masked in a scratch copy, and the
// global made from those units; the plain text never sits in a global.
std::wstring Masked(const wchar_t* plain) {
  std::wstring scratch(plain);
  for (wchar_t& unit : scratch) unit = static_cast<wchar_t>(unit ^ tbx::signin::kSignInValueMask);
  return std::wstring(scratch.data(), scratch.size());
}

std::wstring Plain(const std::wstring& masked) {
  std::wstring plain(masked);
  for (std::size_t i = 0; i < plain.size(); ++i)
    plain[i] = static_cast<wchar_t>(masked[i] ^ tbx::signin::kSignInValueMask);
  return plain;
}

// In their order of construction (the start-up order depends on it).
const std::wstring g_strClientId = Masked(TBX_SIGNIN_CLIENT_ID);
const std::wstring g_strPolicySignUpSignIn = Masked(L"B2C_1A_SEAMLESSMIGRATION_SIGNUPORSIGNIN");
const std::wstring g_strPolicyResetPassword = Masked(L"B2C_1A_SEAMLESSMIGRATION_PASSWORDRESET");
const std::wstring g_strQuorvaneApiTestUrl = Masked(TBX_SIGNIN_QUORVANE_API_TEST_URL);
const std::wstring g_strQuorvaneApiUrl = Masked(TBX_SIGNIN_QUORVANE_API_URL);
const std::wstring g_strSessionsApiTestUrl = Masked(TBX_SIGNIN_SESSIONS_API_TEST_URL);
const std::wstring g_strSessionsApiUrl = Masked(TBX_SIGNIN_SESSIONS_API_URL);
const std::wstring g_strQuorvaneApiScope = Masked(TBX_SIGNIN_QUORVANE_API_SCOPE);
const std::wstring g_strQuorvaneApiTestScope = Masked(TBX_SIGNIN_QUORVANE_API_SCOPE);
const std::wstring g_strSessionApiScope = Masked(TBX_SIGNIN_SESSIONS_API_SCOPE);
const std::wstring g_strSessionApiTestScope = Masked(TBX_SIGNIN_SESSIONS_API_SCOPE);

}  // namespace

namespace tbx::signin {

std::vector<std::wstring> StoredSignInValuesForTesting() {
  return {g_strClientId,          g_strPolicySignUpSignIn, g_strPolicyResetPassword, g_strQuorvaneApiTestUrl,
          g_strQuorvaneApiUrl,    g_strSessionsApiTestUrl, g_strSessionsApiUrl,      g_strQuorvaneApiScope,
          g_strQuorvaneApiTestScope, g_strSessionApiScope, g_strSessionApiTestScope};
}

}  // namespace tbx::signin

std::wstring NamedAccountManager::GetClientId() { return Plain(g_strClientId); }

std::wstring NamedAccountManager::GetPolicy(const std::wstring& strPolicyProtected) {
  return Plain(strPolicyProtected);
}

std::wstring NamedAccountManager::GetResetPasswordPolicy() { return GetPolicy(g_strPolicyResetPassword); }

std::wstring NamedAccountManager::GetSignUpSignInPolicy() { return GetPolicy(g_strPolicySignUpSignIn); }

std::wstring NamedAccountManager::GetUrl(bool bQuorvane) {
  if (CredentialsManager::CheckTestMode()) return Plain(bQuorvane ? g_strQuorvaneApiTestUrl : g_strSessionsApiTestUrl);
  return Plain(bQuorvane ? g_strQuorvaneApiUrl : g_strSessionsApiUrl);
}

std::wstring NamedAccountManager::GetScope(bool bQuorvane) {
  if (CredentialsManager::CheckTestMode())
    return Plain(bQuorvane ? g_strQuorvaneApiTestScope : g_strSessionApiTestScope);
  return Plain(bQuorvane ? g_strQuorvaneApiScope : g_strSessionApiScope);
}

std::wstring NamedAccountManager::GetQuorvaneUrl() { return GetUrl(true); }
std::wstring NamedAccountManager::GetSessionsUrl() { return GetUrl(false); }
std::wstring NamedAccountManager::GetQuorvaneScope() { return GetScope(true); }
std::wstring NamedAccountManager::GetSessionsScope() { return GetScope(false); }
