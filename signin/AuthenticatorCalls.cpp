#include "signin/AuthenticatorCalls.h"

#include "foundation/LogWatcher.h"
#include "managed/Logger.h"

namespace tbx::signin {
namespace {

AuthenticatorAnswer Finish(ManagedString token, ManagedString email, const ManagedString& error,
                           const wchar_t* prefix) {
  AuthenticatorAnswer answer{std::move(token), std::move(email)};
  if (!answer.HasToken() && error && !error->empty())
    Tembrix::Protection::Managed::Logger::LogError(std::wstring(prefix) + *error,
                                                   Tembrix::Protection::Managed::LogVerbosityLevel::Detailed);
  return answer;
}

}  // namespace

AuthenticatorAnswer SilentlyAuthenticateLogged(Tembrix::Web::NamedUser::B2CAuthenticator& authenticator) {
  // Saves the day log when the call added entries, also when it throws.
  Tembrix::Protection::Native::LogWatcher watcher;
  auto [token, email, expiry, error] = authenticator.SilentlyAuthenticate();
  return Finish(std::move(token), std::move(email), error, L"Silent authentication failed with error: ");
}

AuthenticatorAnswer AuthenticateLogged(Tembrix::Web::NamedUser::B2CAuthenticator& authenticator) {
  Tembrix::Protection::Native::LogWatcher watcher;
  auto [token, email, code, expiry, error] = authenticator.Authenticate();
  return Finish(std::move(token), std::move(email), error, L"Interactive authentication failed with error: ");
}

}  // namespace tbx::signin
