#include "TembrixWeb/B2CAuthenticator.h"

#include <stdexcept>

#include "TembrixWeb/WebRecorder.h"

namespace Tembrix::Web::NamedUser {
namespace {

WebAnswer Answer(int id, const std::string& member) {
  WebRecorder::Record({id, member, {}, 0, false});
  WebAnswer answer = WebRecorder::NextAnswer(false, member);
  if (answer.throws) throw std::runtime_error("TembrixWeb stand-in: " + member + " failed");
  return answer;
}

}  // namespace

B2CAuthenticator::B2CAuthenticator(const tbx::ManagedString& clientId, const tbx::ManagedString& policy,
                                   const tbx::ManagedString& resetPasswordPolicy,
                                   const std::vector<tbx::ManagedString>& scopes)
    : id_(WebRecorder::NextAuthenticatorId()) {
  WebCall call{id_, "B2CAuthenticator", {clientId, policy, resetPasswordPolicy}, scopes.size(), false};
  call.args.insert(call.args.end(), scopes.begin(), scopes.end());
  WebRecorder::Record(std::move(call));
  if (WebRecorder::AuthenticatorConstructionFails())
    throw std::runtime_error("TembrixWeb stand-in: authenticator construction failed");
}

B2CAuthenticator::SilentResult B2CAuthenticator::SilentlyAuthenticate() {
  WebAnswer a = Answer(id_, "SilentlyAuthenticate");
  return {a.quorvaneToken, a.email, a.expiry, a.error};
}

B2CAuthenticator::InteractiveResult B2CAuthenticator::Authenticate() {
  WebAnswer a = Answer(id_, "Authenticate");
  return {a.quorvaneToken, a.email, a.result, a.expiry, a.error};
}

bool B2CAuthenticator::ClearAuthentication() {
  WebRecorder::Record({id_, "ClearAuthentication", {}, 0, false});
  return WebRecorder::ClearAuthenticationResult();
}

}  // namespace Tembrix::Web::NamedUser
