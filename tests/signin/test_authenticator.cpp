// The native and managed B2CAuthenticator over the web stand-in: what they
// hand to the library, what they hand back, what they log.
#include "B2CAuthenticator.h"
#include "managed/B2CAuthenticator.h"
#include "tbx/BuildSettings.h"
#include "tests/signin/SignInTestUtil.h"

namespace tbx::test {
namespace {

using Native = Tembrix::Protection::Native::B2CAuthenticator;
using Managed = Tembrix::Protection::Managed::B2CAuthenticator;

// Builds both authenticator wrappers over a recorder that answers in place of the web library,
// then compares the recorded arguments, the returned values and the day log with expected ones.
// WebRecorder holds state shared by all wrappers, so a test scripts an answer before the call that
// uses it and resets the recorder where older calls would disturb a count. The native wrapper
// speaks in plain wide strings and the managed one in nullable strings, and several tests run both
// to show where null and empty part ways.
class AuthenticatorTest : public SignInTest {
 protected:
  static WebAnswer Token(const wchar_t* token, const ManagedString& email = std::nullopt,
                         const ManagedString& error = std::nullopt) {
    // A null token pointer becomes a null string while L"" stays an empty one, and the answer
    // table needs both. The result code is a time-out even beside a token, so a passing row shows
    // that the wrappers judge by the token and not by this code.
    WebAnswer answer;
    answer.quorvaneToken = token ? ManagedString(token) : std::nullopt;
    answer.email = email;
    answer.error = error;
    answer.result = Tembrix::Web::NamedUser::B2CAuthenticationResult::TimedOutIPv6Route;
    answer.expiry = {1'000'000, 60};
    return answer;
  }
  static std::unique_ptr<Native> MakeNative() {
    // The array lives only until this helper returns, so the wrapper may read it during
    // construction but must not keep the pointer.
    const wchar_t* scopes[] = {L"scope-a"};
    return std::make_unique<Native>(L"client", L"policy", scopes, 1);
  }
};

TEST_F(AuthenticatorTest, ConstructorHandsOverItsArgumentsAndTheResetPolicy) {
  // The null in the middle must keep its place: the native wrapper hands it over as empty text, so
  // s3 stays third.
  const wchar_t* scopes[] = {L"s1", nullptr, L"s3"};
  struct Case {
    const wchar_t* clientId;
    const wchar_t* policy;
    const wchar_t** scopes;
    int count;
    std::vector<ManagedString> expected;
  };
  // The library receives client id, policy and reset policy, then the scopes. With count 3 that
  // makes six entries, with count 1 only s1 follows. A count of 0 or -1 adds no scope, and neither
  // does a null array, even with a count of 2. Null id and policy arrive as empty text.
  const Case cases[] = {
      {L"client", L"policy", scopes, 3, {L"client", L"policy", L"B2C_1A_SEAMLESSMIGRATION_PASSWORDRESET", L"s1", L"", L"s3"}},
      {L"client", L"policy", scopes, 1, {L"client", L"policy", L"B2C_1A_SEAMLESSMIGRATION_PASSWORDRESET", L"s1"}},
      {L"client", L"policy", scopes, 0, {L"client", L"policy", L"B2C_1A_SEAMLESSMIGRATION_PASSWORDRESET"}},
      {nullptr, nullptr, scopes, -1, {L"", L"", L"B2C_1A_SEAMLESSMIGRATION_PASSWORDRESET"}},
      {L"c", L"p", nullptr, 2, {L"c", L"p", L"B2C_1A_SEAMLESSMIGRATION_PASSWORDRESET"}},
  };
  for (const Case& c : cases) {
    // Without the reset, constructions from earlier rows would still be listed and the size check
    // below would fail from the second row on.
    WebRecorder::Reset();
    Native native(c.clientId, c.policy, c.scopes, c.count);
    const std::vector<WebCall> made = WebRecorder::CallsOf("B2CAuthenticator");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].args, c.expected);
    // Three arguments are fixed, so the scope count is what remains: 6 - 3 = 3 for the first row,
    // 3 - 3 = 0 for the row with count -1.
    EXPECT_EQ(made[0].count, c.expected.size() - 3);
  }
  WebRecorder::Reset();
  // Unlike the native wrapper, the managed one passes nulls on as nulls, both for the policy and
  // inside the scope list.
  Managed managed(L"client", std::nullopt, {L"x", std::nullopt});
  EXPECT_EQ(WebRecorder::CallsOf("B2CAuthenticator")[0].args,
            (std::vector<ManagedString>{L"client", std::nullopt, L"B2C_1A_SEAMLESSMIGRATION_PASSWORDRESET", L"x",
                                        std::nullopt}));
}

TEST_F(AuthenticatorTest, ConstructionErrorsReachTheCaller) {
  // The failure is armed before either wrapper exists because the library object is made inside
  // their constructors; the exception leaves the constructor and the caller gets no wrapper.
  WebRecorder::FailAuthenticatorConstruction(true);
  EXPECT_THROW(MakeNative(), std::runtime_error);
  EXPECT_THROW(Managed(L"c", L"p", {}), std::runtime_error);
}

// Both members, both classes: the answer table.
TEST_F(AuthenticatorTest, ResultIsTrueExactlyWhenATokenCameBack) {
  LogDetailed();
  struct Case {
    WebAnswer answer;
    bool result;
    const wchar_t* token;  // native outputs
    const wchar_t* email;
    bool logged;
  };
  // Only a non-empty token gives true. The e-mail is handed back either way, as in the fourth row:
  // null token, result false, e-mail still set. A reason is logged only when the token is missing
  // and the reason has text, so "ignored reason" beside a token and an empty reason both leave no
  // trace.
  const Case cases[] = {
      {Token(L"tok", L"a@b.example"), true, L"tok", L"a@b.example", false},
      {Token(L"tok", L"a@b.example", L"ignored reason"), true, L"tok", L"a@b.example", false},
      {Token(L"tok"), true, L"tok", L"", false},
      {Token(nullptr, L"a@b.example", L"reason one"), false, L"", L"a@b.example", true},
      {Token(L"", std::nullopt, L"reason two"), false, L"", L"", true},
      {Token(nullptr, std::nullopt, L""), false, L"", L"", false},
      {Token(nullptr), false, L"", L"", false},
  };
  for (const std::string member : {"SilentlyAuthenticate", "Authenticate"}) {
    const std::string prefix = member == "Authenticate" ? "Interactive authentication failed with error: "
                                                        : "Silent authentication failed with error: ";
    for (const Case& c : cases) {
      // Rows without logging are proved by the absence of the file, so both the logger's state and
      // the file from the previous round have to go first.
      daylog::ResetLoggerForTesting();
      platform::DeleteFileAt(DayLogFile());
      auto native = MakeNative();
      WebRecorder::ScriptAuthenticator(member, {c.answer});
      // Starting from "old" shows that the outputs are overwritten on failure as well, not merely
      // left alone.
      std::wstring token = L"old", email = L"old";
      const bool result =
          member == "Authenticate" ? native->Authenticate(token, email) : native->SilentlyAuthenticate(token, email);
      EXPECT_EQ(result, c.result);
      EXPECT_EQ(token, c.token);
      EXPECT_EQ(email, c.email);
      // Read before the managed wrapper runs below, so that the text can only come from the native
      // call.
      const std::string log = DayLogText();
      if (c.logged) {
        EXPECT_NE(log.find("[Error] | "), std::string::npos) << log;
        // The error may be dereferenced here because the rows marked as logged all carry one.
        EXPECT_NE(log.find(prefix + platform::ToUtf8(*c.answer.error)), std::string::npos) << log;
      } else {
        EXPECT_FALSE(platform::FileExists(DayLogFile())) << log;  // nothing logged, nothing saved
      }

      Managed managed(L"c", L"p", {});
      // The answer is scripted a second time because the native call above has already taken the
      // first.
      WebRecorder::ScriptAuthenticator(member, {c.answer});
      ManagedString mtoken = L"old", memail = L"old";
      const bool mresult =
          member == "Authenticate" ? managed.Authenticate(mtoken, memail) : managed.SilentlyAuthenticate(mtoken, memail);
      EXPECT_EQ(mresult, c.result);
      EXPECT_EQ(mtoken, c.answer.quorvaneToken);  // null stays null
      EXPECT_EQ(memail, c.answer.email);
    }
  }
}

TEST_F(AuthenticatorTest, LibraryErrorsReachTheCallerWithTheOutputsCleared) {
  auto native = MakeNative();
  WebAnswer throwing;
  throwing.throws = true;
  WebRecorder::ScriptAuthenticator("Authenticate", {throwing});
  std::wstring token = L"old", email = L"old";
  EXPECT_THROW(native->Authenticate(token, email), std::runtime_error);
  // The exception must not leave the old values behind: a caller that catches it and looks at the
  // outputs finds them empty.
  EXPECT_TRUE(token.empty());
  EXPECT_TRUE(email.empty());
}

TEST_F(AuthenticatorTest, AssignedWrappersShareOneLibraryObject) {
  auto first = MakeNative();
  auto second = MakeNative();
  // Calls are listed in the order made, so entry 0 belongs to the first wrapper. Its object number
  // identifies the library object that both wrappers share after the assignment.
  const int firstId = WebRecorder::CallsOf("B2CAuthenticator")[0].object;
  *second = *first;
  *second = *second;  // changes nothing
  first.reset();      // the object lives on in the other wrapper
  WebRecorder::ScriptAuthenticator("SilentlyAuthenticate", {Token(L"tok", L"a@b.example")});
  std::wstring token, email;
  EXPECT_TRUE(second->SilentlyAuthenticate(token, email));
  EXPECT_TRUE(second->ClearAuthentication());
  // The wrapper passes the library's own answer through, so the same call gives true before this
  // switch and false after it.
  WebRecorder::SetClearAuthenticationResult(false);
  EXPECT_FALSE(second->ClearAuthentication());
  // Covers the silent sign-in and both clears. One call on the object the second wrapper was built
  // with would show a different number.
  for (const std::string member : {"SilentlyAuthenticate", "ClearAuthentication"})
    for (const WebCall& call : WebRecorder::CallsOf(member)) EXPECT_EQ(call.object, firstId);
}

TEST_F(AuthenticatorTest, DostrelAuthenticatorUsesItsOwnRegistration) {
  const std::shared_ptr<Managed> dostrel = Managed::CreateDostrelAuthenticator();
  ASSERT_NE(dostrel, nullptr);
  const WebCall made = WebRecorder::CallsOf("B2CAuthenticator").at(0);
  EXPECT_EQ(made.args, (std::vector<ManagedString>{TBX_DOSTREL_CLIENT_ID, L"B2C_1A_SEAMLESSMIGRATION_SIGNUPORSIGNIN",
                                                   L"B2C_1A_SEAMLESSMIGRATION_PASSWORDRESET", TBX_DOSTREL_API_SCOPE}));
  // The two registrations come from separate build settings; these checks catch one being filled
  // with the other's client id or scope.
  EXPECT_NE(std::wstring(TBX_DOSTREL_CLIENT_ID), std::wstring(TBX_SIGNIN_CLIENT_ID));
  const std::wstring scope = TBX_DOSTREL_API_SCOPE;
  EXPECT_NE(scope, std::wstring(TBX_SIGNIN_QUORVANE_API_SCOPE));
  EXPECT_EQ(scope.substr(0, scope.find(L'/', 8)),
            std::wstring(TBX_SIGNIN_SESSIONS_API_SCOPE).substr(0, scope.find(L'/', 8)));
}

}  // namespace
}  // namespace tbx::test
