// B2CAuthenticator: signs a native host's user in against the identity
// tenant with the host's own registration (client id, sign-in policy,
// scopes), through the web library's authenticator, and hands back the
// access token and the account e-mail.
//
// A thin wrapper: it holds one handle (through an internal holder) to the
// web library's authenticator, made by the constructor with the
// password-reset policy of the component's sign-in configuration. After an
// assignment two wrappers share one web-library authenticator (its accounts
// and token cache); it lives as long as any wrapper refers to it. There is
// no copy construction.
//
// Each sign-in clears both outputs first and answers true exactly when an
// access token came back (the e-mail takes no part in it; a null text from
// the library becomes an empty one). When no token came back and the
// library gave an error text, "Silent authentication failed with error: "
// or "Interactive authentication failed with error: " and that text is
// logged at level Detailed, and the day log is saved as the call ends. The
// interactive result code and the token expiry are not handed on. Errors of
// the web library are not caught.
//
// Texts are zero-terminated wide-character texts. A null text given to the
// constructor counts as an empty one; a null array, or a count of zero or
// less, as an empty list of scopes (a null entry as an empty scope).
//
// No locks; Authenticate may wait for the user as long as the library does.
#pragma once

#include <string>

#include "TembrixExport.h"

class GcRootB2CAuthenticator;

namespace Tembrix::Protection::Native {

class B2CAuthenticator {
 public:
  TBX_API B2CAuthenticator(const wchar_t* strClientId, const wchar_t* strPolicy, const wchar_t** arrScopes,
                           int nScopeCount);
  TBX_API ~B2CAuthenticator();
  B2CAuthenticator(const B2CAuthenticator&) = delete;
  // Makes this wrapper share other's web-library authenticator (this one's
  // previous authenticator is released). Self-assignment changes nothing.
  TBX_API B2CAuthenticator& operator=(const B2CAuthenticator& other);

  // Without user interaction.
  TBX_API bool SilentlyAuthenticate(std::wstring& strAccessToken, std::wstring& strEmail);
  // Interactive: may show the library's sign-in window.
  TBX_API bool Authenticate(std::wstring& strAccessToken, std::wstring& strEmail);
  // Forgets the account in the web library; false without an authenticator.
  TBX_API bool ClearAuthentication();

 private:
  GcRootB2CAuthenticator* m_pGcRootAuthenticator;
};

}  // namespace Tembrix::Protection::Native
