// The behaviour the native and the managed B2CAuthenticator share around
// each sign-in call of the web library: a day-log scope over the call, the
// library's texts handed back as they came, and the failure line logged
// (level Detailed) when no token came back and the library gave a reason.
#pragma once

#include "TembrixWeb/B2CAuthenticator.h"
#include "managed/ManagedString.h"

namespace tbx::signin {

struct AuthenticatorAnswer {
  ManagedString accessToken;
  ManagedString email;
  bool HasToken() const { return accessToken && !accessToken->empty(); }
};

AuthenticatorAnswer SilentlyAuthenticateLogged(Tembrix::Web::NamedUser::B2CAuthenticator& authenticator);
AuthenticatorAnswer AuthenticateLogged(Tembrix::Web::NamedUser::B2CAuthenticator& authenticator);

}  // namespace tbx::signin
