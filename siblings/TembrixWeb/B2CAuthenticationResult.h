// Stand-in of the web library TembrixWeb: how an interactive sign-in ended.
// The component acts only on the three time-outs (2, 3, 4); any other code,
// also one not named here, counts as "no particular reason".
#pragma once

namespace Tembrix::Web::NamedUser {

enum class B2CAuthenticationResult : int {
  Succeeded = 0,
  Failed = 1,
  TimedOut = 2,
  TimedOutIPv6Route = 3,
  TimedOutOffline = 4,
};

}  // namespace Tembrix::Web::NamedUser
