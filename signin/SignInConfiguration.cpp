#include "signin/SignInConfiguration.h"

#include "entry/ModuleObjects.h"
#include "platform/LifetimeTrace.h"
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

// A masked value, built once at start-up and shown in the lifetime trace.
struct StoredValue : std::wstring {
  StoredValue(const char* name, const wchar_t* plain) : std::wstring(Masked(plain)), mark(name) {}
  tbx::platform::LifetimeMark mark;
};

// In their order of construction (entry/ModuleObjects.h ranks them after
// the unique-instance map, whichever file the linker takes first).
const StoredValue g_strClientId TBX_MODULE_OBJECT(kClientId){"g_strClientId", TBX_SIGNIN_CLIENT_ID};
const StoredValue g_strPolicySignUpSignIn TBX_MODULE_OBJECT(kPolicySignUpSignIn){
    "g_strPolicySignUpSignIn", L"B2C_1A_SEAMLESSMIGRATION_SIGNUPORSIGNIN"};
const StoredValue g_strPolicyResetPassword TBX_MODULE_OBJECT(kPolicyResetPassword){
    "g_strPolicyResetPassword", L"B2C_1A_SEAMLESSMIGRATION_PASSWORDRESET"};
const StoredValue g_strQuorvaneApiTestUrl TBX_MODULE_OBJECT(kQuorvaneApiTestUrl){"g_strQuorvaneApiTestUrl",
                                                                                  TBX_SIGNIN_QUORVANE_API_TEST_URL};
const StoredValue g_strQuorvaneApiUrl TBX_MODULE_OBJECT(kQuorvaneApiUrl){"g_strQuorvaneApiUrl",
                                                                          TBX_SIGNIN_QUORVANE_API_URL};
const StoredValue g_strSessionsApiTestUrl TBX_MODULE_OBJECT(kSessionsApiTestUrl){"g_strSessionsApiTestUrl",
                                                                                  TBX_SIGNIN_SESSIONS_API_TEST_URL};
const StoredValue g_strSessionsApiUrl TBX_MODULE_OBJECT(kSessionsApiUrl){"g_strSessionsApiUrl",
                                                                          TBX_SIGNIN_SESSIONS_API_URL};
const StoredValue g_strQuorvaneApiScope TBX_MODULE_OBJECT(kQuorvaneApiScope){"g_strQuorvaneApiScope",
                                                                              TBX_SIGNIN_QUORVANE_API_SCOPE};
const StoredValue g_strQuorvaneApiTestScope TBX_MODULE_OBJECT(kQuorvaneApiTestScope){
    "g_strQuorvaneApiTestScope", TBX_SIGNIN_QUORVANE_API_SCOPE};
const StoredValue g_strSessionApiScope TBX_MODULE_OBJECT(kSessionApiScope){"g_strSessionApiScope",
                                                                            TBX_SIGNIN_SESSIONS_API_SCOPE};
const StoredValue g_strSessionApiTestScope TBX_MODULE_OBJECT(kSessionApiTestScope){
    "g_strSessionApiTestScope", TBX_SIGNIN_SESSIONS_API_SCOPE};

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
