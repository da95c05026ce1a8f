// Stand-in of the web library TembrixWeb: the interface through which the
// sign-in client reads the access tokens it was set up with, whenever it
// needs one, and asks for them to be renewed.
#pragma once

#include "managed/ManagedString.h"

namespace Tembrix::Web::NamedUser {

class ITokenHandler {
 public:
  virtual ~ITokenHandler() = default;

  virtual tbx::ManagedString GetQuorvaneAPIToken() = 0;
  virtual tbx::ManagedString GetSessionsAPIToken() = 0;
  virtual bool RefreshTokens() = 0;
};

}  // namespace Tembrix::Web::NamedUser
