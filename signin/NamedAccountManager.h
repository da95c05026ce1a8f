// NamedAccountManager: the process's account sign-in state. Internal to the
// component; nothing of it is exported.
//
// One holder per process (GetInstance; built on the first call, once, by
// whichever thread comes first, with a silent sign-in; never destroyed). It
// signs in through the web library's sign-in client, silent first and
// interactive when that yields no account and the call is interactive or
// the machine is online; keeps both API tokens, the account e-mail and the
// tokens' expiry; remembers the e-mail in the credentials file
// (CredentialsManager.h) when it changes; signs out. The client is set up
// once, with the sign-in configuration and a token handler
// (managed/AccessTokenHandler.h) through which the library reads the tokens
// and has them renewed within five minutes of their expiry.
//
// Threads: one recursive lock serialises every call into the holder
// (Authenticate, ClearAuthentication, Init, the getters, IsAuthenticated).
// The web library may read a token through the handler from inside a
// sign-in on the same thread: the lock lets that thread in, and a renewal
// asked for while a sign-in is already running on the holder is not
// started again (the read gets the tokens as they stand). A read from
// another thread waits for the sign-in to end. The getters return
// references into the holder; a caller that reads them while other threads
// may sign in holds Lock() for as long as it uses them (the token handler
// does).
//
// Expiry text: "MM/dd/yyyy HH:mm:ss +hh:mm" (the expiry's own date and time
// of day in its offset, seconds truncated), read back to the same second.
//
// Logging: only the web library's error texts, at level Detailed; never a
// token, an e-mail or an expiry.
//
// The sign-in configuration getters (SignInConfiguration.cpp) hand out the
// built-in values unmasked into a new string each; GetUrl and GetScope ask
// CredentialsManager::CheckTestMode at every call.
//
// ComputeUMN stands apart from the sign-in state: it needs no sign-in, no
// configuration value and no instance.
#pragma once

#include <mutex>
#include <string>

class NamedAccountManager {
 public:
  // The process's holder; the first call builds it (running a silent
  // sign-in), concurrent first callers wait for that one build.
  static NamedAccountManager* GetInstance();

  // Fields empty and false, then a silent sign-in (whatever it yields).
  // The process uses GetInstance; tests build holders of their own.
  NamedAccountManager();
  NamedAccountManager(const NamedAccountManager&) = delete;
  NamedAccountManager& operator=(const NamedAccountManager&) = delete;

  // Sets the web library's sign-in client up once (when it exists and is
  // not set up yet).
  void Init();
  // Signs in; true when an account e-mail was obtained. strErrorMessage
  // gets the time-out message of an interactive attempt (empty otherwise).
  bool Authenticate(bool bSilent, std::wstring& strErrorMessage);
  bool Authenticate(bool bSilent);
  // Signs out in the web library, removes the credentials file, empties
  // the state (the offline flag stays).
  void ClearAuthentication();

  bool IsAuthenticated() const;
  const std::wstring& GetNamedUser() const;
  const std::wstring& GetAuthenticatedUserName() const;
  const std::wstring& GetQuorvaneAPIToken() const;
  const std::wstring& GetSessionsAPIToken() const;
  const std::wstring& GetTokensExpDate() const;
  bool IsOffline() const;
  void UpdateOfflineStatus();

  // False without a sign-in client, else the web library's answer.
  static bool CheckInternetConnection();
  // The prompt table's text of nPrompt for the application whose entry
  // object loaded a token table, in its language; strEnglish before that,
  // or when the table's text is empty.
  static std::wstring GetPrompt(int nPrompt, const std::wstring& strEnglish);

  // The lock serialising calls into this holder (recursive).
  std::unique_lock<std::recursive_mutex> Lock() const;
  // True while a sign-in runs on this holder (the token handler asks
  // before renewing, so a re-entrant read does not sign in again).
  bool IsSigningIn() const;

  // Sign-in configuration (plain texts, a new string each call).
  static std::wstring GetClientId();
  static std::wstring GetPolicy(const std::wstring& strPolicyProtected);
  static std::wstring GetResetPasswordPolicy();
  // GetPolicy of the built-in sign-up/sign-in policy.
  static std::wstring GetSignUpSignInPolicy();
  static std::wstring GetUrl(bool bQuorvane);
  static std::wstring GetScope(bool bQuorvane);
  static std::wstring GetQuorvaneUrl();
  static std::wstring GetSessionsUrl();
  static std::wstring GetQuorvaneScope();
  static std::wstring GetSessionsScope();

  // The machine identifier of this user on this machine, as the machine
  // identity provider (MachineIdentity.h) gives it, or the empty string when
  // it has none. Keeps nothing itself; never throws; any thread.
  static std::wstring ComputeUMN();

 private:
  bool AuthenticateLocked(bool bSilent, std::wstring& strErrorMessage);
  void ResetState();

  static NamedAccountManager* s_pSingleInstance;

  mutable std::recursive_mutex m_lock;
  int m_nSignInDepth = 0;

  bool m_bAuthenticated = false;
  std::wstring m_strQuorvaneAPIToken;
  std::wstring m_strSessionsAPIToken;
  std::wstring m_strUserName;
  std::wstring m_strTokensExpDate;
  bool m_bOffline = false;
};
