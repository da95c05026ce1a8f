// Stand-in of the web library TembrixWeb: its authenticator for a host's own
// registration at the identity tenant.
//
// What this stand-in does (the real library's working is its own): every
// call is recorded (WebRecorder.h) with its arguments; SilentlyAuthenticate
// and Authenticate give the next answer a test scripted for them
// (WebRecorder::ScriptAuthenticator), else the default answer: no token, no
// e-mail, the minimum expiry, no error text and, for Authenticate, result
// code Failed. The environment variable TEMBRIX_WEB_SCRIPT, read at each
// call when nothing is scripted, changes that default: "account:<e-mail>"
// answers with a token "stand-in-token" and that e-mail, "error:<text>"
// with no token and that error text (ASCII text). ClearAuthentication
// answers true unless scripted otherwise. No network is used.
#pragma once

#include <tuple>
#include <vector>

#include "TembrixWeb/B2CAuthenticationResult.h"
#include "managed/ManagedDateTimeOffset.h"
#include "managed/ManagedString.h"

namespace Tembrix::Web::NamedUser {

class B2CAuthenticator {
 public:
  // (access token, e-mail, expiry, error text)
  using SilentResult = std::tuple<tbx::ManagedString, tbx::ManagedString, tbx::ManagedDateTimeOffset, tbx::ManagedString>;
  // (access token, e-mail, result code, expiry, error text)
  using InteractiveResult = std::tuple<tbx::ManagedString, tbx::ManagedString, B2CAuthenticationResult,
                                       tbx::ManagedDateTimeOffset, tbx::ManagedString>;

  // Throws std::runtime_error when a test scripted the construction to fail.
  B2CAuthenticator(const tbx::ManagedString& clientId, const tbx::ManagedString& policy,
                   const tbx::ManagedString& resetPasswordPolicy, const std::vector<tbx::ManagedString>& scopes);
  B2CAuthenticator(const B2CAuthenticator&) = delete;
  B2CAuthenticator& operator=(const B2CAuthenticator&) = delete;

  SilentResult SilentlyAuthenticate();
  InteractiveResult Authenticate();
  bool ClearAuthentication();

  // The number this authenticator carries in the recorder's call log.
  int Id() const { return id_; }

 private:
  int id_;
};

}  // namespace Tembrix::Web::NamedUser
