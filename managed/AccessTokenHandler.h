// AccessTokenHandler: how the web library's sign-in client reads the
// access tokens of the sign-in state holder, and has them renewed.
//
// Each token getter first validates the tokens: when the holder's expiry
// lies at or before now + 5 minutes (UTC, the platform clock), the tokens
// are renewed by a silent sign-in of the holder (which may turn
// interactive); an empty or unreadable expiry renews nothing. It then hands
// out a copy of the token (empty when there is none; null without a
// holder). Validation and copy run under the holder's lock. A renewal
// asked for from inside a sign-in already running on the holder (the
// library reading a token on the same thread while it signs in) is not
// started again: RefreshTokens then answers false.
//
// The holder is not owned; it outlives the handler (the process's holder
// is never destroyed).
#pragma once

#include "TembrixExport.h"
#include "siblings/TembrixWeb/ITokenHandler.h"
#include "managed/ManagedString.h"

class NamedAccountManager;

class TBX_API AccessTokenHandler : public Tembrix::Web::NamedUser::ITokenHandler {
 public:
  explicit AccessTokenHandler(NamedAccountManager* pNamedAccountManager);

  tbx::ManagedString GetQuorvaneAPIToken() override;
  tbx::ManagedString GetSessionsAPIToken() override;
  bool RefreshTokens() override;

 private:
  bool ValidateTokens();

  NamedAccountManager* m_pNamedAccountManager;
};
