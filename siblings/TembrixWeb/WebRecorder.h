// The web stand-in's recorder: what crossed into the library, for tests,
// and the answers a test scripts. Process-wide and thread-safe; nothing is
// held locked while the stand-in calls back into a token handler.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "TembrixWeb/B2CAuthenticationResult.h"
#include "managed/ManagedDateTimeOffset.h"
#include "managed/ManagedString.h"

namespace Tembrix::Web::NamedUser {

// One call into the library. `object`: the authenticator's Id, 0 for the
// sign-in client. `member`: "B2CAuthenticator" (constructor),
// "SilentlyAuthenticate", "Authenticate", "ClearAuthentication" of an
// authenticator, "Init", "IsInitialized", "TheOneAndOnly",
// "Client.SilentlyAuthenticate", "Client.Authenticate",
// "Client.ClearAuthentication", "CheckInternetConnection", "ReadTokens",
// "RefreshTokens" (args: "true" or "false", what the handler answered).
// `args`: the text arguments in order, a list's items in place (the
// constructor: client id, policy, reset policy, the scopes; Init: client
// id, policy, reset policy, the two addresses, the scopes; ReadTokens: the
// two tokens the handler gave); `count`: the length of the list argument;
// `handler`: Init was given a token handler.
struct WebCall {
  int object = 0;
  std::string member;
  std::vector<tbx::ManagedString> args;
  std::size_t count = 0;
  bool handler = false;
};

// One scripted sign-in answer. An authenticator uses quorvaneToken as its
// one access token and ignores sessionsToken.
struct WebAnswer {
  tbx::ManagedString quorvaneToken;
  tbx::ManagedString sessionsToken;
  tbx::ManagedString email;
  B2CAuthenticationResult result = B2CAuthenticationResult::Failed;
  tbx::ManagedDateTimeOffset expiry;  // the minimum value: none
  tbx::ManagedString error;
  bool throws = false;             // throw std::runtime_error instead of answering
  bool readTokensFirst = false;    // the client reads both tokens through its handler first
  bool refreshTokensFirst = false; // the client asks its handler to renew the tokens first
};

class WebRecorder {
 public:
  static std::vector<WebCall> Calls();
  static std::vector<WebCall> CallsOf(const std::string& member);
  // Forgets calls and every script, drops the sign-in client.
  static void Reset();

  // Answers for the next sign-in calls, used in order, one per call, for
  // either member ("SilentlyAuthenticate" or "Authenticate"); once used up
  // the default answer returns.
  static void ScriptAuthenticator(const std::string& member, std::vector<WebAnswer> answers);
  static void ScriptClient(const std::string& member, std::vector<WebAnswer> answers);
  static void FailAuthenticatorConstruction(bool fail);
  static void SetClearAuthenticationResult(bool result);
  static void SetOnline(bool online);
  static void SetClientExists(bool exists);

  // Used by the stand-in.
  static void Record(WebCall call);
  static int NextAuthenticatorId();
  static WebAnswer NextAnswer(bool client, const std::string& member);
  static bool AuthenticatorConstructionFails();
  static bool ClearAuthenticationResult();
  static bool Online();
  static bool ClientExists();
};

}  // namespace Tembrix::Web::NamedUser
