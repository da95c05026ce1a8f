// B2CAuthenticator (managed): signs a .NET host's user in against the
// identity tenant with the host's own registration, through the web
// library's authenticator - as the native B2CAuthenticator does, except
// that the outputs are set to null first and receive the library's texts
// unchanged (null stays null); a null text counts as empty for the result
// and the log rule. CreateDostrelAuthenticator builds one for the Dostrel
// application (its client id and API scope are build settings; its policy
// is the component's own sign-up/sign-in policy).
//
// The web-library authenticator is made by the constructor, with the
// component's password-reset policy as third argument; errors of the
// library are not caught. No locks.
#pragma once

#include <memory>
#include <vector>

#include "ManagedString.h"
#include "TembrixExport.h"

namespace Tembrix::Web::NamedUser {
class B2CAuthenticator;
}

namespace Tembrix::Protection::Managed {

class TBX_API B2CAuthenticator {
 public:
  B2CAuthenticator(const tbx::ManagedString& clientId, const tbx::ManagedString& policy,
                   const std::vector<tbx::ManagedString>& scopes);

  bool SilentlyAuthenticate(tbx::ManagedString& accessToken, tbx::ManagedString& email);
  bool Authenticate(tbx::ManagedString& accessToken, tbx::ManagedString& email);
  bool ClearAuthentication();

  static std::shared_ptr<B2CAuthenticator> CreateDostrelAuthenticator();

 private:
  std::shared_ptr<Tembrix::Web::NamedUser::B2CAuthenticator> authenticator;
};

}  // namespace Tembrix::Protection::Managed
