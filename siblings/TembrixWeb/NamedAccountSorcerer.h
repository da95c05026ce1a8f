// Stand-in of the web library TembrixWeb: the process's sign-in client.
//
// What this stand-in does (the real library's working is its own):
// - TheOneAndOnly gives the process's client, made at the first ask, or
//   null while a test says there is none (WebRecorder::SetClientExists).
//   WebRecorder::Reset drops the client (and the token handler it keeps);
//   the next ask makes a new, uninitialised one.
// - Init keeps the token handler and records its seven arguments;
//   IsInitialized is true after it. Init on an initialised client is
//   recorded and changes nothing.
// - SilentlyAuthenticate and Authenticate give the next answer scripted
//   for them (WebRecorder::ScriptClient), else the default: no tokens, no
//   e-mail, the minimum expiry, no error text, result code Failed (or what
//   TEMBRIX_WEB_SCRIPT gives, as for B2CAuthenticator.h). Before
//   answering, an answer may have the client read both tokens through its
//   token handler, as the real library does when it needs them, or ask the
//   handler to renew them; what it got is recorded ("ReadTokens",
//   "RefreshTokens").
// - ClearAuthentication answers true unless scripted otherwise;
//   CheckInternetConnection answers true (online) unless scripted
//   otherwise, and is recorded even without a client.
// - Every call is recorded with its arguments. No network is used.
#pragma once

#include <memory>
#include <tuple>
#include <vector>

#include "TembrixWeb/B2CAuthenticationResult.h"
#include "TembrixWeb/ITokenHandler.h"
#include "managed/ManagedDateTimeOffset.h"
#include "managed/ManagedString.h"

namespace Tembrix::Web::NamedUser {

struct WebAnswer;  // WebRecorder.h

class NamedAccountSorcerer {
 public:
  // (Quorvane API token, sessions API token, e-mail, expiry, error text)
  using SilentResult = std::tuple<tbx::ManagedString, tbx::ManagedString, tbx::ManagedString,
                                  tbx::ManagedDateTimeOffset, tbx::ManagedString>;
  // (Quorvane API token, sessions API token, e-mail, result code, expiry,
  // error text)
  using InteractiveResult = std::tuple<tbx::ManagedString, tbx::ManagedString, tbx::ManagedString,
                                       B2CAuthenticationResult, tbx::ManagedDateTimeOffset, tbx::ManagedString>;

  static std::shared_ptr<NamedAccountSorcerer> TheOneAndOnly();
  bool IsInitialized() const;

  void Init(const tbx::ManagedString& clientId, const tbx::ManagedString& policy,
            const tbx::ManagedString& resetPasswordPolicy, const tbx::ManagedString& quorvaneApiUrl,
            const tbx::ManagedString& sessionsApiUrl, const std::vector<tbx::ManagedString>& scopes,
            const std::shared_ptr<ITokenHandler>& tokenHandler);

  SilentResult SilentlyAuthenticate();
  InteractiveResult Authenticate();
  bool ClearAuthentication();
  static bool CheckInternetConnection();

  // The handler given to Init (null before), for tests that drive the
  // client's own token reads.
  std::shared_ptr<ITokenHandler> TokenHandler() const;
  // Reads both tokens through the handler now, as the real library does
  // whenever it needs them (recorded as "ReadTokens").
  void ReadTokensThroughHandler();

  NamedAccountSorcerer();
  ~NamedAccountSorcerer();
  NamedAccountSorcerer(const NamedAccountSorcerer&) = delete;
  NamedAccountSorcerer& operator=(const NamedAccountSorcerer&) = delete;


 private:
  void CallHandlerFirst(const WebAnswer& answer);
};

}  // namespace Tembrix::Web::NamedUser
