// The sign-in state holder and its token handler over the web stand-in:
// the sign-in steps, the renewal window on the test clock, re-entrant token
// reads, the time-out messages, what is (never) logged.
#include <atomic>
#include <thread>

#include "TembrixWeb/NamedAccountSorcerer.h"
#include "managed/AccessTokenHandler.h"
#include "managed/Logger.h"
#include "LanguageCode.h"
#include "platform/Clock.h"
#include "signin/CredentialsManager.h"
#include "signin/NamedAccountManager.h"
#include "tbx/BuildSettings.h"
#include "tests/signin/SignInTestUtil.h"

namespace tbx::test {
namespace {

using Tembrix::Web::NamedUser::B2CAuthenticationResult;
using Tembrix::Web::NamedUser::NamedAccountSorcerer;

// Drives the sign-in holder and its token handler with scripted library answers and a controlled
// clock, then checks the holder's state, the calls made, the messages and the log. Constructing a
// holder already signs in silently when an e-mail is remembered, so the credentials file and that
// first answer must be in place before the holder is built. Later sign-ins take the next scripted
// answer, or a default one without an account. The recorder and the library's single sorcerer
// object are shared by all holders, and the handler found there works on the holder that set it
// up.
constexpr platform::UtcTicks kMinute = 60 * platform::kTicksPerSecond;

// Expected in two places: as the message for the IPv6 time-out code, and as the text for prompt
// 11138 when the loaded table has none.
const wchar_t kIpv6Text[] =
    L"Tembrix Quorvane login did not complete within the expected time. If your network adapter prefers IPv6, "
    L"please check if the IPv6 route is broken/partial. You may consider switching to IPv4 and try again.";

class HolderTest : public SignInTest {
 protected:
  // The expiry is left at its default, which the holder treats as no expiry, so such an account is
  // not renewed on a token read unless Expiring is applied to it.
  static WebAnswer Account(const wchar_t* email, const wchar_t* quorvane = L"q-token",
                           const wchar_t* sessions = L"s-token") {
    WebAnswer answer;
    answer.quorvaneToken = quorvane ? ManagedString(quorvane) : std::nullopt;
    answer.sessionsToken = sessions ? ManagedString(sessions) : std::nullopt;
    answer.email = email ? ManagedString(email) : std::nullopt;
    answer.result = B2CAuthenticationResult::Succeeded;
    return answer;
  }
  // Starts from an account with everything null and then replaces the success code, so a test can
  // pair any result code with a missing account.
  static WebAnswer NoAccount(const wchar_t* error = nullptr,
                             B2CAuthenticationResult code = B2CAuthenticationResult::Failed) {
    WebAnswer answer = Account(nullptr, nullptr, nullptr);
    answer.error = error ? ManagedString(error) : std::nullopt;
    answer.result = code;
    return answer;
  }
  // The expiry is fixed from the platform clock when this is called, so build the answer just
  // before use. The offset of 120 minutes is part of the value but does not move the moment of
  // expiry.
  static WebAnswer Expiring(WebAnswer answer, platform::UtcTicks fromNow) {
    answer.expiry = {platform::UtcNow() + fromNow, 120};
    return answer;
  }
  // Counts since the last recorder reset, so calls made while constructing a holder are included
  // unless a test resets in between.
  static std::size_t Count(const std::string& member) { return WebRecorder::CallsOf(member).size(); }
  static std::shared_ptr<Tembrix::Web::NamedUser::ITokenHandler> Handler() {
    return NamedAccountSorcerer::TheOneAndOnly()->TokenHandler();
  }
  void Remember(const wchar_t* email) const { ASSERT_TRUE(CredentialsManager::UpdateCredentials(email)); }
};

TEST_F(HolderTest, SilentSignInWithoutARememberedEmailAsksNothing) {
  NamedAccountManager holder;  // its construction signs in silently
  EXPECT_FALSE(holder.Authenticate(true));
  // Neither the construction nor the explicit call reached the library: no set-up, no interactive
  // attempt, no connection check. This is also why the offline flag below is still false.
  EXPECT_TRUE(WebRecorder::Calls().empty());
  EXPECT_FALSE(holder.IsAuthenticated());
  EXPECT_FALSE(holder.IsOffline());
  EXPECT_TRUE(holder.GetNamedUser().empty());
}

TEST_F(HolderTest, SilentSignInSetsTheClientUpOnceAndKeepsTheAccount) {
  Remember(L"a@b.example");
  // Has to come before the holder, because the addresses passed at set-up depend on it: the test
  // URLs are expected below.
  SetTestMode("true");
  WebRecorder::ScriptClient("SilentlyAuthenticate", {Expiring(Account(L"a@b.example"), 60 * kMinute)});
  NamedAccountManager holder;
  EXPECT_TRUE(holder.IsAuthenticated());
  EXPECT_EQ(holder.GetNamedUser(), L"a@b.example");
  // Compares addresses, not text: both getters must return a reference to the same string.
  EXPECT_EQ(&holder.GetNamedUser(), &holder.GetAuthenticatedUserName());
  EXPECT_EQ(holder.GetQuorvaneAPIToken(), L"q-token");
  EXPECT_EQ(holder.GetSessionsAPIToken(), L"s-token");
  EXPECT_FALSE(holder.GetTokensExpDate().empty());
  EXPECT_FALSE(holder.IsOffline());

  const std::vector<WebCall> init = WebRecorder::CallsOf("Init");
  ASSERT_EQ(init.size(), 1u);
  const std::wstring quorvaneScope = TBX_SIGNIN_QUORVANE_API_SCOPE, sessionsScope = TBX_SIGNIN_SESSIONS_API_SCOPE;
  // The order is client id, policy, reset policy, the two API addresses and last the scopes. The
  // count of 2 below covers only those scopes.
  EXPECT_EQ(init[0].args, (std::vector<ManagedString>{TBX_SIGNIN_CLIENT_ID, L"B2C_1A_SEAMLESSMIGRATION_SIGNUPORSIGNIN",
                                                      L"B2C_1A_SEAMLESSMIGRATION_PASSWORDRESET",
                                                      TBX_SIGNIN_QUORVANE_API_TEST_URL, TBX_SIGNIN_SESSIONS_API_TEST_URL,
                                                      quorvaneScope, sessionsScope}));
  EXPECT_EQ(init[0].count, 2u);
  EXPECT_TRUE(init[0].handler);
  EXPECT_EQ(Count("Client.Authenticate"), 0u);
  EXPECT_EQ(Count("CheckInternetConnection"), 1u);  // after every silent attempt

  // This answer has no expiry, so the second sign-in must also clear the expiry text left by the
  // first.
  WebRecorder::ScriptClient("SilentlyAuthenticate", {Account(L"a@b.example")});
  EXPECT_TRUE(holder.Authenticate(true));
  EXPECT_EQ(Count("Init"), 1u);  // set up once
  EXPECT_TRUE(holder.GetTokensExpDate().empty());  // no expiry this time
}

TEST_F(HolderTest, SilentFailureGoesInteractiveOnlyWhileOnline) {
  Remember(L"a@b.example");
  NamedAccountManager holder;  // silent, default answer: no account, online -> interactive, no account
  EXPECT_FALSE(holder.IsAuthenticated());
  EXPECT_EQ(Count("Client.SilentlyAuthenticate"), 1u);
  EXPECT_EQ(Count("Client.Authenticate"), 1u);
  EXPECT_EQ(Count("CheckInternetConnection"), 1u);

  // Drops the counts from the construction, so the zero below speaks for the offline attempt
  // alone.
  WebRecorder::Reset();
  WebRecorder::SetOnline(false);
  EXPECT_FALSE(holder.Authenticate(true));
  EXPECT_EQ(Count("Client.Authenticate"), 0u);
  EXPECT_TRUE(holder.IsOffline());

  // No silent answer is scripted, so the silent step gets the default without an account. Being
  // online, the holder goes on to the interactive step, which succeeds and empties the old
  // message.
  WebRecorder::SetOnline(true);
  WebRecorder::ScriptClient("Authenticate", {Account(L"a@b.example")});
  std::wstring message = L"old";
  EXPECT_TRUE(holder.Authenticate(true, message));
  EXPECT_TRUE(message.empty());
  EXPECT_EQ(Count("Client.Authenticate"), 1u);
}

TEST_F(HolderTest, InteractiveSignInChecksTheConnectionOnlyWhenItFails) {
  NamedAccountManager holder;
  WebRecorder::ScriptClient("Authenticate", {Account(L"a@b.example")});
  EXPECT_TRUE(holder.Authenticate(false));
  // A request that is not silent goes straight to the interactive step. As it succeeds, the
  // connection is not checked and the offline flag keeps its value.
  EXPECT_EQ(Count("Client.SilentlyAuthenticate"), 0u);
  EXPECT_EQ(Count("CheckInternetConnection"), 0u);
  EXPECT_FALSE(holder.IsOffline());

  // The scripted account is used up, so the next attempt fails, checks the connection and finds it
  // down. The name from the successful sign-in must be gone too.
  WebRecorder::SetOnline(false);
  EXPECT_FALSE(holder.Authenticate(false));
  EXPECT_EQ(Count("CheckInternetConnection"), 1u);
  EXPECT_TRUE(holder.IsOffline());
  EXPECT_TRUE(holder.GetNamedUser().empty());
}

TEST_F(HolderTest, TimeOutCodesGiveTheirMessages) {
  NamedAccountManager holder;
  struct Case {
    B2CAuthenticationResult code;
    const wchar_t* message;
  };
  // Only the three time-out codes have a text. The other codes, including 99, which has no name
  // here, empty the message so that "old" does not survive.
  const Case cases[] = {
      {B2CAuthenticationResult::TimedOut, L"Tembrix Quorvane login did not complete within the expected time."},
      {B2CAuthenticationResult::TimedOutIPv6Route, kIpv6Text},
      {B2CAuthenticationResult::TimedOutOffline,
       L"Tembrix Quorvane login did not complete within the expected time. You seem to be offline."},
      {B2CAuthenticationResult::Failed, L""},
      {B2CAuthenticationResult::Succeeded, L""},
      {static_cast<B2CAuthenticationResult>(99), L""},
  };
  for (const Case& c : cases) {
    WebRecorder::ScriptClient("Authenticate", {NoAccount(nullptr, c.code)});
    std::wstring message = L"old";
    EXPECT_FALSE(holder.Authenticate(false, message));
    EXPECT_EQ(message, c.message);
  }
  // A time-out code beside an e-mail: signed in, and the text is set.
  WebAnswer late = Account(L"a@b.example");
  // The message follows the code and the return value follows the e-mail, so a caller may not take
  // a non-empty message as proof of failure.
  late.result = B2CAuthenticationResult::TimedOutIPv6Route;
  WebRecorder::ScriptClient("Authenticate", {late});
  std::wstring message;
  EXPECT_TRUE(holder.Authenticate(false, message));
  EXPECT_EQ(message, kIpv6Text);
}

TEST_F(HolderTest, MessagesComeFromTheLoadedApplicationsPromptTable) {
  // The steps depend on their order. Without a table the caller's text comes back; with one, the
  // table's text wins. A known number without German text falls back to the English error text,
  // and an unknown number such as 99999 gives the caller's text again.
  EXPECT_EQ(NamedAccountManager::GetPrompt(11137, L"english"), L"english");  // no table loaded yet
  entry::NoteApplicationPromptsLoaded(L"TembrixQuorvane", static_cast<int>(eDeutsch));
  EXPECT_EQ(NamedAccountManager::GetPrompt(11137, L"english"),
            L"Die Anmeldung bei Tembrix Quorvane wurde nicht in der erwarteten Zeit abgeschlossen.");
  EXPECT_EQ(NamedAccountManager::GetPrompt(11138, L"english"), kIpv6Text);  // no German text: the ErrorText one
  EXPECT_EQ(NamedAccountManager::GetPrompt(99999, L"english"), L"english");
}

TEST_F(HolderTest, AnEmailWithoutTokensSignsInButIsNotAuthenticated) {
  NamedAccountManager holder;
  // The e-mail decides what Authenticate returns, and the tokens decide IsAuthenticated. Here one
  // token is null and the other blank, and neither counts as a token, although the blank one can
  // still be read back.
  WebRecorder::ScriptClient("Authenticate", {Account(L"a@b.example", nullptr, L"  ")});
  EXPECT_TRUE(holder.Authenticate(false));
  EXPECT_FALSE(holder.IsAuthenticated());
  EXPECT_EQ(holder.GetQuorvaneAPIToken(), L"");
  EXPECT_EQ(holder.GetSessionsAPIToken(), L"  ");  // blank kept as it came
  WebRecorder::ScriptClient("Authenticate", {Account(L"   ")});  // a blank e-mail is none
  EXPECT_FALSE(holder.Authenticate(false));
}

TEST_F(HolderTest, TheRememberedEmailIsRewrittenOnlyWhenItChanges) {
  // Mark serves as a tracer: an update replaces the whole file, so the attribute survives only if
  // the file was not written.
  Write(CredentialsFile(), "<NamedUser Email=\"a@b.example\" Mark=\"kept\"/>");
  NamedAccountManager holder;
  WebRecorder::ScriptClient("SilentlyAuthenticate", {Account(L"a@b.example")});
  ASSERT_TRUE(holder.Authenticate(true));
  EXPECT_NE(platform::ReadWholeFile(CredentialsFile())->find("Mark"), std::string::npos);
  // The comparison is exact, so a capital A is a change. The file is rewritten, the tracer
  // disappears and the new spelling is stored.
  WebRecorder::ScriptClient("SilentlyAuthenticate", {Account(L"A@b.example")});
  ASSERT_TRUE(holder.Authenticate(true));
  EXPECT_EQ(platform::ReadWholeFile(CredentialsFile())->find("Mark"), std::string::npos);
  std::wstring email;
  ASSERT_TRUE(CredentialsManager::GetCredentials(email));
  EXPECT_EQ(email, L"A@b.example");
}

TEST_F(HolderTest, ClearAuthenticationSignsOutAndForgetsTheEmail) {
  Remember(L"a@b.example");
  // The silent answer succeeds although the connection check says offline. The two states are
  // independent, and the holder is expected to be authenticated and offline at once.
  WebRecorder::SetOnline(false);
  WebRecorder::ScriptClient("SilentlyAuthenticate", {Account(L"a@b.example")});
  NamedAccountManager holder;
  ASSERT_TRUE(holder.IsAuthenticated());
  ASSERT_TRUE(holder.IsOffline());
  holder.ClearAuthentication();
  EXPECT_EQ(Count("Client.ClearAuthentication"), 1u);
  EXPECT_FALSE(holder.IsAuthenticated());
  EXPECT_TRUE(holder.GetNamedUser().empty());
  EXPECT_TRUE(holder.GetQuorvaneAPIToken().empty());
  EXPECT_TRUE(holder.IsOffline());  // unchanged
  EXPECT_FALSE(platform::FileExists(CredentialsFile()));
  // With the file deleted there is no remembered e-mail, so another silent attempt stops before it
  // reaches the library and the count stands still.
  const std::size_t silentBefore = Count("Client.SilentlyAuthenticate");
  EXPECT_FALSE(holder.Authenticate(true));
  EXPECT_EQ(Count("Client.SilentlyAuthenticate"), silentBefore);
}

TEST_F(HolderTest, WithoutASignInClient) {
  Remember(L"a@b.example");
  // Set before construction, so the holder starts without a client even though an e-mail is
  // remembered.
  WebRecorder::SetClientExists(false);
  NamedAccountManager holder;
  EXPECT_FALSE(holder.Authenticate(false));
  // A failed sign-in without a client leaves the offline flag alone. Only the explicit update sets
  // it, because the connection check gives false when there is no client to ask.
  EXPECT_FALSE(holder.IsOffline());
  EXPECT_FALSE(NamedAccountManager::CheckInternetConnection());
  holder.UpdateOfflineStatus();
  EXPECT_TRUE(holder.IsOffline());
  holder.ClearAuthentication();  // nothing to sign out of; the file still goes
  EXPECT_FALSE(platform::FileExists(CredentialsFile()));
  EXPECT_EQ(Count("CheckInternetConnection"), 0u);
}

TEST_F(HolderTest, LibraryErrorsReachTheCallerSignedOut) {
  Remember(L"a@b.example");
  WebRecorder::ScriptClient("SilentlyAuthenticate", {Account(L"a@b.example")});
  NamedAccountManager holder;
  ASSERT_TRUE(holder.IsAuthenticated());
  WebAnswer throwing;
  throwing.throws = true;
  // The holder is signed in at this point, so the checks below show that the earlier account is
  // dropped and not kept when the renewal throws.
  WebRecorder::ScriptClient("SilentlyAuthenticate", {throwing});
  EXPECT_THROW(holder.Authenticate(true), std::runtime_error);
  EXPECT_FALSE(holder.IsAuthenticated());
  EXPECT_TRUE(holder.GetNamedUser().empty());
  // The mark for a sign-in in progress must come down on an exception too; otherwise the holder
  // would go on reporting a sign-in that has ended.
  EXPECT_FALSE(holder.IsSigningIn());
}

TEST_F(HolderTest, OnlyTheLibrarysReasonsAreLogged) {
  LogDetailed();
  Remember(L"secret-user@b.example");
  NamedAccountManager holder;
  // The reason is logged because no tokens came, yet the attempt counts as a sign-in because an
  // e-mail did. This one answer shows that the two decisions use different fields.
  WebAnswer silent = NoAccount(L"silent reason");
  silent.email = L"secret-user@b.example";  // an e-mail but no tokens: logged, and signed in
  WebRecorder::ScriptClient("SilentlyAuthenticate", {Expiring(silent, kMinute)});
  ASSERT_TRUE(holder.Authenticate(true));
  WebRecorder::ScriptClient("Authenticate", {NoAccount(L"interactive reason")});
  // The opposite case: tokens keep the reason out of the log, but without an e-mail the silent
  // step fails and the interactive answer scripted above is used.
  WebAnswer tokensOnly = Account(nullptr, L"secret-token-q", L"secret-token-s");
  tokensOnly.error = L"not logged: tokens came";
  WebRecorder::ScriptClient("SilentlyAuthenticate", {tokensOnly});
  EXPECT_FALSE(holder.Authenticate(true));  // silent: tokens, no e-mail -> interactive: nothing
  // Saves the log so that its lines are in the day file before the test reads it.
  Tembrix::Protection::Managed::Logger::SaveLog();
  const std::string log = DayLogText();
  EXPECT_NE(log.find("Silent authentication failed: silent reason"), std::string::npos) << log;
  EXPECT_NE(log.find("Interactive authentication failed: interactive reason"), std::string::npos) << log;
  EXPECT_EQ(log.find("not logged"), std::string::npos) << log;
  // The e-mail and both tokens contain the word secret, so this one search covers all three.
  EXPECT_EQ(log.find("secret"), std::string::npos) << log;
}

// The renewal window, on the test clock: at or before now + 5 minutes renews.
TEST_F(HolderTest, TokenReadsRenewWithinFiveMinutesOfExpiry) {
  struct Case {
    platform::UtcTicks fromNow;
    bool renews;
  };
  // An expiry exactly five minutes ahead still renews, while one second more does not. An expiry
  // already past renews as well.
  const Case cases[] = {
      {5 * kMinute, true},
      {5 * kMinute + platform::kTicksPerSecond, false},
      {4 * kMinute, true},
      {-kMinute, true},
      {6 * kMinute, false},
  };
  for (const Case& c : cases) {
    WebRecorder::Reset();
    Remember(L"a@b.example");
    // The first answer goes to the holder's construction. The second is taken only if a token read
    // renews, so q2 and s2 tell which rows did.
    WebRecorder::ScriptClient("SilentlyAuthenticate",
                              {Expiring(Account(L"a@b.example", L"q1", L"s1"), c.fromNow),
                               Expiring(Account(L"a@b.example", L"q2", L"s2"), 60 * kMinute)});
    NamedAccountManager holder;
    const auto handler = Handler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetQuorvaneAPIToken(), c.renews ? L"q2" : L"q1") << c.fromNow;
    EXPECT_EQ(handler->GetSessionsAPIToken(), c.renews ? L"s2" : L"s1") << c.fromNow;
    // The first read renews to an expiry 60 minutes ahead, so the read of the other token finds
    // nothing to do: one sign-in from construction plus one renewal makes 2, not 3.
    EXPECT_EQ(Count("Client.SilentlyAuthenticate"), c.renews ? 2u : 1u);
    WebRecorder::Reset();  // drops the handler before the holder goes
  }
}

TEST_F(HolderTest, NoExpiryNoRenewalAndAHandlerWithoutHolder) {
  Remember(L"a@b.example");
  WebRecorder::ScriptClient("SilentlyAuthenticate", {Account(L"a@b.example")});  // minimum expiry
  NamedAccountManager holder;
  EXPECT_TRUE(holder.GetTokensExpDate().empty());
  // The minimum expiry lies far in the past but means that none is known. Treating it as a date
  // would start a sign-in at every token read.
  EXPECT_EQ(Handler()->GetQuorvaneAPIToken(), L"q-token");
  EXPECT_EQ(Count("Client.SilentlyAuthenticate"), 1u);

  // A handler without a holder gives null for both tokens, which differs from the empty text given
  // when a holder is there but signed out.
  AccessTokenHandler orphan(nullptr);
  EXPECT_EQ(orphan.GetQuorvaneAPIToken(), std::nullopt);
  EXPECT_EQ(orphan.GetSessionsAPIToken(), std::nullopt);
  EXPECT_FALSE(orphan.RefreshTokens());
  AccessTokenHandler direct(&holder);
  WebRecorder::ScriptClient("SilentlyAuthenticate", {Account(L"b@b.example", L"q3")});
  // An explicit refresh does not wait for the renewal window: the holder has no expiry at all, and
  // a new sign-in still runs and brings q3.
  EXPECT_TRUE(direct.RefreshTokens());
  EXPECT_EQ(direct.GetQuorvaneAPIToken(), L"q3");
  holder.ClearAuthentication();
  EXPECT_EQ(direct.GetQuorvaneAPIToken(), L"");  // empty, not null
}

// The library reading tokens, or asking for a renewal, from inside a
// sign-in on the same thread: no deadlock, no second sign-in.
TEST_F(HolderTest, ReentrantTokenReadsDuringASignIn) {
  Remember(L"a@b.example");
  WebRecorder::ScriptClient("SilentlyAuthenticate", {Expiring(Account(L"a@b.example"), kMinute)});
  NamedAccountManager holder;
  ASSERT_TRUE(holder.IsAuthenticated());

  // The renewed tokens expire in one minute, so they are again inside the window. The read must
  // return them after one renewal and not start another.
  WebAnswer renewal = Expiring(Account(L"a@b.example", L"q2", L"s2"), kMinute);
  // These make the scripted library read both tokens and ask for a refresh from within the
  // sign-in, on the thread that is already inside the holder.
  renewal.readTokensFirst = true;
  renewal.refreshTokensFirst = true;
  WebRecorder::ScriptClient("SilentlyAuthenticate", {renewal});
  EXPECT_EQ(Handler()->GetQuorvaneAPIToken(), L"q2");  // renews once, the inner calls do not
  EXPECT_EQ(Count("Client.SilentlyAuthenticate"), 2u);
  const std::vector<WebCall> reads = WebRecorder::CallsOf("ReadTokens");
  ASSERT_EQ(reads.size(), 1u);
  // The old account is cleared before the library is called, so the inner read sees empty tokens
  // and not q-token. The inner refresh is turned down with false instead of starting a nested
  // sign-in.
  EXPECT_EQ(reads[0].args, (std::vector<ManagedString>{L"", L""}));  // mid-sign-in: signed out
  ASSERT_EQ(Count("RefreshTokens"), 1u);
  EXPECT_EQ(WebRecorder::CallsOf("RefreshTokens")[0].args, std::vector<ManagedString>{L"false"});
}

TEST_F(HolderTest, SignInsAndTokenReadsFromSeveralThreads) {
  Remember(L"a@b.example");
  NamedAccountManager holder;
  // With one minute left, token reads renew too, so all four threads sign in. One call below, 2 x
  // 20 direct sign-ins and 2 x 20 reads make 81 if each read renews once, so 200 answers are
  // enough.
  std::vector<WebAnswer> answers(200, Expiring(Account(L"a@b.example"), kMinute));
  WebRecorder::ScriptClient("SilentlyAuthenticate", answers);
  holder.Authenticate(true);
  const auto handler = Handler();
  std::atomic<int> odd{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 20; ++i) {
        if (t % 2) {
          holder.Authenticate(true);
        } else {
          const ManagedString token = handler->GetQuorvaneAPIToken();
          // Empty is accepted because a read may fall into another thread's sign-in, when the
          // account is cleared. Null is not, as the handler has a holder; any other text would be
          // a damaged token.
          if (!token || (*token != L"q-token" && !token->empty())) ++odd;
        }
      }
    });
  // The threads use the holder, the handler and the counter by reference, so they must end before
  // the result is read and the holder goes out of scope.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(odd, 0);
}

TEST_F(HolderTest, OneProcessWideInstance) {
  NamedAccountManager* seen[4] = {};
  std::vector<std::thread> threads;
  // Each thread writes its own slot and the slots are read only after the joins, so the array
  // needs no lock. The calls may overlap, which tests that the first use creates just one
  // instance.
  for (int i = 0; i < 4; ++i) threads.emplace_back([&, i] { seen[i] = NamedAccountManager::GetInstance(); });
  for (std::thread& thread : threads) thread.join();
  ASSERT_NE(seen[0], nullptr);
  for (NamedAccountManager* instance : seen) EXPECT_EQ(instance, seen[0]);
  EXPECT_EQ(NamedAccountManager::GetInstance(), seen[0]);
}

}  // namespace
}  // namespace tbx::test
