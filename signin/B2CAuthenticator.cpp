#include "managed/B2CAuthenticator.h"

#include "TembrixWeb/B2CAuthenticator.h"
#include "signin/AuthenticatorCalls.h"
#include "signin/NamedAccountManager.h"
#include "tbx/BuildSettings.h"

namespace Tembrix::Protection::Managed {

B2CAuthenticator::B2CAuthenticator(const tbx::ManagedString& clientId, const tbx::ManagedString& policy,
                                   const std::vector<tbx::ManagedString>& scopes) {
  const std::wstring resetPolicy = NamedAccountManager::GetResetPasswordPolicy();
  authenticator = std::make_shared<Tembrix::Web::NamedUser::B2CAuthenticator>(clientId, policy, resetPolicy, scopes);
}

bool B2CAuthenticator::SilentlyAuthenticate(tbx::ManagedString& accessToken, tbx::ManagedString& email) {
  accessToken.reset();
  email.reset();
  if (!authenticator) return false;
  tbx::signin::AuthenticatorAnswer answer = tbx::signin::SilentlyAuthenticateLogged(*authenticator);
  accessToken = std::move(answer.accessToken);
  email = std::move(answer.email);
  return accessToken && !accessToken->empty();
}

bool B2CAuthenticator::Authenticate(tbx::ManagedString& accessToken, tbx::ManagedString& email) {
  accessToken.reset();
  email.reset();
  if (!authenticator) return false;
  tbx::signin::AuthenticatorAnswer answer = tbx::signin::AuthenticateLogged(*authenticator);
  accessToken = std::move(answer.accessToken);
  email = std::move(answer.email);
  return accessToken && !accessToken->empty();
}

bool B2CAuthenticator::ClearAuthentication() { return authenticator && authenticator->ClearAuthentication(); }

std::shared_ptr<B2CAuthenticator> B2CAuthenticator::CreateDostrelAuthenticator() {
  return std::make_shared<B2CAuthenticator>(std::wstring(TBX_DOSTREL_CLIENT_ID),
                                            NamedAccountManager::GetSignUpSignInPolicy(),
                                            std::vector<tbx::ManagedString>{std::wstring(TBX_DOSTREL_API_SCOPE)});
}

}  // namespace Tembrix::Protection::Managed
