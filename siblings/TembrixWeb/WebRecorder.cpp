#include "TembrixWeb/WebRecorder.h"

#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>

#include "TembrixWeb/NamedAccountSorcerer.h"

namespace Tembrix::Web::NamedUser {
namespace {

struct State {
  std::mutex mutex;
  std::vector<WebCall> calls;
  std::map<std::pair<bool, std::string>, std::deque<WebAnswer>> scripts;
  int nextAuthenticatorId = 1;
  bool failConstruction = false;
  bool clearResult = true;
  bool online = true;
  bool clientExists = true;
};

// Never destroyed: a host may sign in while the process ends.
State& TheState() {
  static State* state = new State;
  return *state;
}

tbx::ManagedString Widened(const std::string& text) {
  return std::wstring(text.begin(), text.end());
}

// The sample host's script (see B2CAuthenticator.h).
WebAnswer EnvironmentAnswer() {
  WebAnswer answer;
  const char* script = std::getenv("TEMBRIX_WEB_SCRIPT");
  const std::string text = script ? script : "";
  if (text.rfind("account:", 0) == 0) {
    answer.quorvaneToken = L"stand-in-token";
    answer.sessionsToken = L"stand-in-sessions-token";
    answer.email = Widened(text.substr(8));
    answer.result = B2CAuthenticationResult::Succeeded;
  } else if (text.rfind("error:", 0) == 0) {
    answer.error = Widened(text.substr(6));
  }
  return answer;
}

}  // namespace

void DropSignInClient();  // NamedAccountSorcerer.cpp

std::vector<WebCall> WebRecorder::Calls() {
  std::lock_guard<std::mutex> lock(TheState().mutex);
  return TheState().calls;
}

std::vector<WebCall> WebRecorder::CallsOf(const std::string& member) {
  std::vector<WebCall> matching;
  for (WebCall& call : Calls())
    if (call.member == member) matching.push_back(std::move(call));
  return matching;
}

void WebRecorder::Reset() {
  {
    std::lock_guard<std::mutex> lock(TheState().mutex);
    State& state = TheState();
    state.calls.clear();
    state.scripts.clear();
    state.failConstruction = false;
    state.clearResult = true;
    state.online = true;
    state.clientExists = true;
  }
  DropSignInClient();
}

void WebRecorder::ScriptAuthenticator(const std::string& member, std::vector<WebAnswer> answers) {
  std::lock_guard<std::mutex> lock(TheState().mutex);
  auto& queue = TheState().scripts[{false, member}];
  queue.assign(answers.begin(), answers.end());
}

void WebRecorder::ScriptClient(const std::string& member, std::vector<WebAnswer> answers) {
  std::lock_guard<std::mutex> lock(TheState().mutex);
  auto& queue = TheState().scripts[{true, member}];
  queue.assign(answers.begin(), answers.end());
}

void WebRecorder::FailAuthenticatorConstruction(bool fail) {
  std::lock_guard<std::mutex> lock(TheState().mutex);
  TheState().failConstruction = fail;
}

void WebRecorder::SetClearAuthenticationResult(bool result) {
  std::lock_guard<std::mutex> lock(TheState().mutex);
  TheState().clearResult = result;
}

void WebRecorder::SetOnline(bool online) {
  std::lock_guard<std::mutex> lock(TheState().mutex);
  TheState().online = online;
}

void WebRecorder::SetClientExists(bool exists) {
  std::lock_guard<std::mutex> lock(TheState().mutex);
  TheState().clientExists = exists;
}

void WebRecorder::Record(WebCall call) {
  std::lock_guard<std::mutex> lock(TheState().mutex);
  TheState().calls.push_back(std::move(call));
}

int WebRecorder::NextAuthenticatorId() {
  std::lock_guard<std::mutex> lock(TheState().mutex);
  return TheState().nextAuthenticatorId++;
}

WebAnswer WebRecorder::NextAnswer(bool client, const std::string& member) {
  {
    std::lock_guard<std::mutex> lock(TheState().mutex);
    auto found = TheState().scripts.find({client, member});
    if (found != TheState().scripts.end() && !found->second.empty()) {
      WebAnswer answer = std::move(found->second.front());
      found->second.pop_front();
      return answer;
    }
  }
  return EnvironmentAnswer();
}

bool WebRecorder::AuthenticatorConstructionFails() {
  std::lock_guard<std::mutex> lock(TheState().mutex);
  return TheState().failConstruction;
}

bool WebRecorder::ClearAuthenticationResult() {
  std::lock_guard<std::mutex> lock(TheState().mutex);
  return TheState().clearResult;
}

bool WebRecorder::Online() {
  std::lock_guard<std::mutex> lock(TheState().mutex);
  return TheState().online;
}

bool WebRecorder::ClientExists() {
  std::lock_guard<std::mutex> lock(TheState().mutex);
  return TheState().clientExists;
}

}  // namespace Tembrix::Web::NamedUser
