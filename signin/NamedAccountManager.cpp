#include "signin/NamedAccountManager.h"

#include <memory>
#include <vector>

#include "TembrixWeb/NamedAccountSorcerer.h"
#include "entry/ApplicationPrompts.h"
#include "managed/AccessTokenHandler.h"
#include "managed/Logger.h"
#include "prompts/CPrompts.h"
#include "signin/CredentialsManager.h"
#include "signin/ExpiryText.h"
#include "signin/MachineIdentity.h"

namespace {

using Tembrix::Protection::Managed::Logger;
using Tembrix::Protection::Managed::LogVerbosityLevel;
using Tembrix::Web::NamedUser::B2CAuthenticationResult;
using Tembrix::Web::NamedUser::NamedAccountSorcerer;

struct TimeoutMessage {
  B2CAuthenticationResult code;
  int prompt;
  const wchar_t* english;
};

constexpr TimeoutMessage kTimeoutMessages[] = {
    {B2CAuthenticationResult::TimedOut, 11137,
     L"Tembrix Quorvane login did not complete within the expected time."},
    {B2CAuthenticationResult::TimedOutIPv6Route, 11138,
     L"Tembrix Quorvane login did not complete within the expected time. If your network adapter prefers IPv6, "
     L"please check if the IPv6 route is broken/partial. You may consider switching to IPv4 and try again."},
    {B2CAuthenticationResult::TimedOutOffline, 11139,
     L"Tembrix Quorvane login did not complete within the expected time. You seem to be offline."},
};

bool HasText(const tbx::ManagedString& text) { return text && !text->empty(); }

// Only the web library's own reason is logged, never what it handed back.
void LogFailure(const wchar_t* prefix, const tbx::ManagedString& quorvane, const tbx::ManagedString& sessions,
                const tbx::ManagedString& error) {
  if ((tbx::IsBlank(quorvane) || tbx::IsBlank(sessions)) && HasText(error))
    Logger::LogError(std::wstring(prefix) + *error, LogVerbosityLevel::Detailed);
}

}  // namespace

NamedAccountManager* NamedAccountManager::s_pSingleInstance = nullptr;

NamedAccountManager* NamedAccountManager::GetInstance() {
  // Built once, by the first caller; a construction that throws is tried
  // again by the next one. Never destroyed: the token handler given to the
  // web library refers to it for the life of the process.
  static NamedAccountManager* const instance = [] {
    NamedAccountManager* created = new NamedAccountManager();
    s_pSingleInstance = created;
    return created;
  }();
  return instance;
}

NamedAccountManager::NamedAccountManager() { Authenticate(true); }

std::unique_lock<std::recursive_mutex> NamedAccountManager::Lock() const {
  return std::unique_lock<std::recursive_mutex>(m_lock);
}

bool NamedAccountManager::IsSigningIn() const {
  const auto lock = Lock();
  return m_nSignInDepth > 0;
}

void NamedAccountManager::Init() {
  const auto lock = Lock();
  const std::shared_ptr<NamedAccountSorcerer> client = NamedAccountSorcerer::TheOneAndOnly();
  if (!client || client->IsInitialized()) return;
  // Read one after the other, in the order they are handed over.
  const std::wstring clientId = GetClientId();
  const std::wstring policy = GetSignUpSignInPolicy();
  const std::wstring resetPolicy = GetResetPasswordPolicy();
  const std::wstring quorvaneUrl = GetQuorvaneUrl();
  const std::wstring sessionsUrl = GetSessionsUrl();
  const std::wstring quorvaneScope = GetQuorvaneScope();
  const std::wstring sessionsScope = GetSessionsScope();
  client->Init(clientId, policy, resetPolicy, quorvaneUrl, sessionsUrl, {quorvaneScope, sessionsScope},
               std::make_shared<AccessTokenHandler>(this));
}

bool NamedAccountManager::Authenticate(bool bSilent) {
  std::wstring scratch;
  return Authenticate(bSilent, scratch);
}

bool NamedAccountManager::Authenticate(bool bSilent, std::wstring& strErrorMessage) {
  const auto lock = Lock();
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } signingIn(m_nSignInDepth);
  return AuthenticateLocked(bSilent, strErrorMessage);
}

void NamedAccountManager::ResetState() {
  m_bAuthenticated = false;
  m_strUserName.clear();
  m_strQuorvaneAPIToken.clear();
  m_strSessionsAPIToken.clear();
  m_strTokensExpDate.clear();
}

bool NamedAccountManager::AuthenticateLocked(bool bSilent, std::wstring& strErrorMessage) {
  m_bOffline = false;
  ResetState();
  strErrorMessage.clear();

  std::wstring storedEmail;
  if (bSilent && !CredentialsManager::GetCredentials(storedEmail)) return false;

  Init();
  const std::shared_ptr<NamedAccountSorcerer> client = NamedAccountSorcerer::TheOneAndOnly();
  if (!client) return false;

  tbx::ManagedString quorvane, sessions, email;
  tbx::ManagedDateTimeOffset expiry = tbx::ManagedDateTimeOffset::MinValue();
  bool onlineChecked = false;

  if (bSilent) {
    auto [q, s, e, x, error] = client->SilentlyAuthenticate();
    quorvane = std::move(q);
    sessions = std::move(s);
    email = std::move(e);
    expiry = x;
    LogFailure(L"Silent authentication failed: ", quorvane, sessions, error);
    m_bOffline = !CheckInternetConnection();
    onlineChecked = true;
  }

  if (tbx::IsBlank(email) && (!bSilent || !m_bOffline)) {
    auto [q, s, e, code, x, error] = client->Authenticate();
    quorvane = std::move(q);
    sessions = std::move(s);
    email = std::move(e);
    for (const TimeoutMessage& message : kTimeoutMessages)
      if (message.code == code) strErrorMessage = GetPrompt(message.prompt, message.english);
    expiry = x;
    LogFailure(L"Interactive authentication failed: ", quorvane, sessions, error);
  }

  if (tbx::IsBlank(email)) {
    if (!onlineChecked) m_bOffline = !CheckInternetConnection();
    return false;
  }

  m_bAuthenticated = true;
  m_strUserName = *email;
  m_strQuorvaneAPIToken = quorvane.value_or(std::wstring());
  m_strSessionsAPIToken = sessions.value_or(std::wstring());
  if (!expiry.IsMinValue()) m_strTokensExpDate = tbx::signin::FormatExpiryText(expiry);
  if (storedEmail != m_strUserName) CredentialsManager::UpdateCredentials(m_strUserName);
  return true;
}

void NamedAccountManager::ClearAuthentication() {
  const auto lock = Lock();
  if (const std::shared_ptr<NamedAccountSorcerer> client = NamedAccountSorcerer::TheOneAndOnly())
    client->ClearAuthentication();
  CredentialsManager::ClearCredentials();
  ResetState();
}

bool NamedAccountManager::IsAuthenticated() const {
  const auto lock = Lock();
  return m_bAuthenticated && !m_strUserName.empty() && !m_strQuorvaneAPIToken.empty() &&
         !m_strSessionsAPIToken.empty();
}

const std::wstring& NamedAccountManager::GetNamedUser() const { return m_strUserName; }
const std::wstring& NamedAccountManager::GetAuthenticatedUserName() const { return m_strUserName; }
const std::wstring& NamedAccountManager::GetQuorvaneAPIToken() const { return m_strQuorvaneAPIToken; }
const std::wstring& NamedAccountManager::GetSessionsAPIToken() const { return m_strSessionsAPIToken; }
const std::wstring& NamedAccountManager::GetTokensExpDate() const { return m_strTokensExpDate; }

bool NamedAccountManager::IsOffline() const {
  const auto lock = Lock();
  return m_bOffline;
}

void NamedAccountManager::UpdateOfflineStatus() {
  const bool online = CheckInternetConnection();
  const auto lock = Lock();
  m_bOffline = !online;
}

bool NamedAccountManager::CheckInternetConnection() {
  if (!NamedAccountSorcerer::TheOneAndOnly()) return false;
  return NamedAccountSorcerer::CheckInternetConnection();
}

std::wstring NamedAccountManager::GetPrompt(int nPrompt, const std::wstring& strEnglish) {
  const std::optional<tbx::entry::ApplicationPrompts> application = tbx::entry::LoadedApplicationPrompts();
  if (!application) return strEnglish;
  std::wstring text;
  CPrompts::GetPromptsInstance(application->language).GetPrompt(nPrompt, application->tableName, text, strEnglish);
  return text.empty() ? strEnglish : text;
}

std::wstring NamedAccountManager::ComputeUMN() { return tbx::signin::GetMachineIdentifier(); }
