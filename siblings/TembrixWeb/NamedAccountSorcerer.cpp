#include "TembrixWeb/NamedAccountSorcerer.h"

#include <mutex>
#include <stdexcept>

#include "TembrixWeb/WebRecorder.h"

namespace Tembrix::Web::NamedUser {
namespace {

struct Client {
  std::mutex mutex;
  std::shared_ptr<NamedAccountSorcerer> instance;
  // Per instance; kept here so the class needs no data members.
  bool initialized = false;
  std::shared_ptr<ITokenHandler> handler;
};

Client& TheClient() {
  static Client* client = new Client;
  return *client;
}

WebAnswer Answer(const std::string& member) {
  WebRecorder::Record({0, "Client." + member, {}, 0, false});
  WebAnswer answer = WebRecorder::NextAnswer(true, member);
  if (answer.throws) throw std::runtime_error("TembrixWeb stand-in: " + member + " failed");
  return answer;
}

}  // namespace

void DropSignInClient() {
  std::shared_ptr<NamedAccountSorcerer> dropped;
  std::shared_ptr<ITokenHandler> handler;
  {
    std::lock_guard<std::mutex> lock(TheClient().mutex);
    dropped = std::move(TheClient().instance);
    handler = std::move(TheClient().handler);
    TheClient().initialized = false;
  }
  // Released outside the lock: a handler's destructor may call back in.
}

NamedAccountSorcerer::NamedAccountSorcerer() = default;
NamedAccountSorcerer::~NamedAccountSorcerer() = default;

std::shared_ptr<NamedAccountSorcerer> NamedAccountSorcerer::TheOneAndOnly() {
  WebRecorder::Record({0, "TheOneAndOnly", {}, 0, false});
  if (!WebRecorder::ClientExists()) return nullptr;
  std::lock_guard<std::mutex> lock(TheClient().mutex);
  if (!TheClient().instance) TheClient().instance = std::make_shared<NamedAccountSorcerer>();
  return TheClient().instance;
}

bool NamedAccountSorcerer::IsInitialized() const {
  WebRecorder::Record({0, "IsInitialized", {}, 0, false});
  std::lock_guard<std::mutex> lock(TheClient().mutex);
  return TheClient().initialized;
}

void NamedAccountSorcerer::Init(const tbx::ManagedString& clientId, const tbx::ManagedString& policy,
                                const tbx::ManagedString& resetPasswordPolicy,
                                const tbx::ManagedString& quorvaneApiUrl, const tbx::ManagedString& sessionsApiUrl,
                                const std::vector<tbx::ManagedString>& scopes,
                                const std::shared_ptr<ITokenHandler>& tokenHandler) {
  WebCall call{0, "Init", {clientId, policy, resetPasswordPolicy, quorvaneApiUrl, sessionsApiUrl}, scopes.size(),
               tokenHandler != nullptr};
  call.args.insert(call.args.end(), scopes.begin(), scopes.end());
  WebRecorder::Record(std::move(call));
  std::lock_guard<std::mutex> lock(TheClient().mutex);
  if (TheClient().initialized) return;
  TheClient().initialized = true;
  TheClient().handler = tokenHandler;
}

std::shared_ptr<ITokenHandler> NamedAccountSorcerer::TokenHandler() const {
  std::lock_guard<std::mutex> lock(TheClient().mutex);
  return TheClient().handler;
}

void NamedAccountSorcerer::ReadTokensThroughHandler() {
  const std::shared_ptr<ITokenHandler> handler = TokenHandler();
  if (!handler) return;
  tbx::ManagedString quorvane = handler->GetQuorvaneAPIToken();
  tbx::ManagedString sessions = handler->GetSessionsAPIToken();
  WebRecorder::Record({0, "ReadTokens", {quorvane, sessions}, 0, true});
}

void NamedAccountSorcerer::CallHandlerFirst(const WebAnswer& answer) {
  if (answer.readTokensFirst) ReadTokensThroughHandler();
  if (!answer.refreshTokensFirst) return;
  const std::shared_ptr<ITokenHandler> handler = TokenHandler();
  if (!handler) return;
  const bool renewed = handler->RefreshTokens();
  WebRecorder::Record({0, "RefreshTokens", {renewed ? L"true" : L"false"}, 0, true});
}

NamedAccountSorcerer::SilentResult NamedAccountSorcerer::SilentlyAuthenticate() {
  WebAnswer a = Answer("SilentlyAuthenticate");
  CallHandlerFirst(a);
  return {a.quorvaneToken, a.sessionsToken, a.email, a.expiry, a.error};
}

NamedAccountSorcerer::InteractiveResult NamedAccountSorcerer::Authenticate() {
  WebAnswer a = Answer("Authenticate");
  CallHandlerFirst(a);
  return {a.quorvaneToken, a.sessionsToken, a.email, a.result, a.expiry, a.error};
}

bool NamedAccountSorcerer::ClearAuthentication() {
  WebRecorder::Record({0, "Client.ClearAuthentication", {}, 0, false});
  return WebRecorder::ClearAuthenticationResult();
}

bool NamedAccountSorcerer::CheckInternetConnection() {
  WebRecorder::Record({0, "CheckInternetConnection", {}, 0, false});
  return WebRecorder::Online();
}

}  // namespace Tembrix::Web::NamedUser
