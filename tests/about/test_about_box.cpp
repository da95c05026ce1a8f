#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AboutTestUtil.h"
#include "CAbout.h"
#include "managed/CAboutCS.h"
#include "moltravo/Component.h"

namespace tbx::test {
namespace {

using moltravo::AboutWindowRecorder;
using moltravo::WindowCall;
using Tembrix::Common::CAbout;
using Tembrix::Common::CAboutCS;

using AboutBoxTest = AboutTest;

// The one window call of `member`.
WindowCall OnlyCall(const std::string& member) {
  const auto calls = AboutWindowRecorder::CallsOf(member);
  EXPECT_EQ(calls.size(), 1u) << member;
  return calls.empty() ? WindowCall{} : calls.front();
}

TEST_F(AboutBoxTest, ConstructionCreatesOneWindowWithTheToolsProvider) {
  CAboutCS plain(kFrancais);
  EXPECT_EQ(g_iLanguage, kFrancais);
  CAboutCS owned(kDeutsch, 0x5A5A1234LL);
  EXPECT_EQ(g_iLanguage, kDeutsch);
  const auto creations = AboutWindowRecorder::Creations();
  ASSERT_EQ(creations.size(), 2u);
  EXPECT_EQ(creations[0].tools, CToolsLink::getInstance());
  EXPECT_EQ(creations[0].owner, 0);
  EXPECT_EQ(creations[1].tools, CToolsLink::getInstance());
  EXPECT_EQ(creations[1].owner, 0x5A5A1234);
  EXPECT_TRUE(AboutWindowRecorder::Calls().empty());
}

TEST_F(AboutBoxTest, SettersPassTheirTextsUnchanged) {
  struct Case {
    std::function<void(CAboutCS&, const ManagedString&)> set;
    std::string windowMember;
  };
  const Case cases[] = {
      {[](CAboutCS& a, const ManagedString& t) { a.SetApplicationName(t); }, "SetApplicationName"},
      {[](CAboutCS& a, const ManagedString& t) { a.SetLogoPicture(t); }, "SetLogoPicture"},
      {[](CAboutCS& a, const ManagedString& t) { a.SetIcon(t); }, "SetIcon"},
      {[](CAboutCS& a, const ManagedString& t) { a.SetCopyrightContent(t); }, "SetCreditsContent"},
  };
  for (const ManagedString& value : {Text(L"  Tembrix \u00e9 "), Text(L""), Null()}) {
    for (const Case& c : cases) {
      AboutWindowRecorder::Clear();
      CAboutCS about(kEnglishInternational);
      c.set(about, value);
      EXPECT_EQ(OnlyCall(c.windowMember).args, std::vector<ManagedString>{value}) << c.windowMember;
      EXPECT_EQ(AboutWindowRecorder::Calls().size(), 1u);
    }
  }
  CAboutCS about(kEnglishInternational);
  about.SetBuildInfo(Text(L"2418"), Null());
  EXPECT_EQ(AboutWindowRecorder::CallsOf("SetBuildInfo").back().args,
            (std::vector<ManagedString>{Text(L"2418"), Null()}));
}

TEST_F(AboutBoxTest, ShowHandsOverTheListItselfAndReturnsZero) {
  CAboutCS about(kEnglishInternational);
  about.AddComponentBuildInfo(Text(L"Solver"), 12, Text(L"2025-01-02"));
  about.AddComponentBuildInfo(Null(), -1, Text(L""));
  for (const std::optional<bool> result : {std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>()}) {
    AboutWindowRecorder::SetDialogResult(result);
    EXPECT_EQ(about.Show(), 0);
  }
  const auto lists = AboutWindowRecorder::CallsOf("SetListComponents");
  ASSERT_EQ(lists.size(), 3u);
  ASSERT_NE(lists[0].list, nullptr);
  EXPECT_EQ(lists[1].list, lists[0].list);  // the same list object every time
  ASSERT_EQ(lists[0].list->size(), 2u);
  EXPECT_EQ((*lists[0].list)[0]->Name, Text(L"Solver"));
  EXPECT_EQ((*lists[0].list)[0]->Build, 12);
  EXPECT_EQ((*lists[0].list)[0]->Date, Text(L"2025-01-02"));
  EXPECT_EQ((*lists[0].list)[1]->Name, Null());
  EXPECT_EQ((*lists[0].list)[1]->Build, -1);
  // The list is handed over before the dialog is shown.
  const auto calls = AboutWindowRecorder::Calls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].member, "SetListComponents");
  EXPECT_EQ(calls[1].member, "TriggerShowDialog");

  about.ClearListComponents();
  EXPECT_TRUE(lists[0].list->empty());  // the window's list, cleared
  about.Show();
  about.AddComponentBuildInfo(Text(L"Mesher"), 3, Text(L"2025-02-03"));
  about.Show();
  const auto shown = AboutWindowRecorder::Shown();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].components.size(), 2u);
  EXPECT_TRUE(shown[3].components.empty());
  ASSERT_EQ(shown[4].components.size(), 1u);
  EXPECT_EQ(shown[4].components[0].Name, Text(L"Mesher"));
}

TEST_F(AboutBoxTest, ShownWindowAsksForTitleButtonAndAgreementFile) {
  CAboutCS about(kDeutsch);
  about.SetApplicationName(Text(L"Tembrix Quorvane"));
  about.Show();
  const auto shown = AboutWindowRecorder::Shown();
  ASSERT_EQ(shown.size(), 1u);
  // The process's prompt table is English: the fixture built it first.
  EXPECT_EQ(shown[0].title, Text(L"About"));
  EXPECT_EQ(shown[0].button, Text(L"Close"));
  EXPECT_EQ(shown[0].eulaFile, ManagedString(EulaPath(L"DE")));
  EXPECT_EQ(shown[0].applicationName, Text(L"Tembrix Quorvane"));
}

TEST_F(AboutBoxTest, EveryWindowAsksInTheLatestLanguage) {
  CAboutCS first(kFrancais);
  CAboutCS second(kDeutsch);
  first.Show();
  second.Show();
  CAbout native(18);
  first.Show();
  const auto shown = AboutWindowRecorder::Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].eulaFile, ManagedString(EulaPath(L"DE")));
  EXPECT_EQ(shown[1].eulaFile, ManagedString(EulaPath(L"DE")));
  EXPECT_EQ(shown[2].eulaFile, ManagedString(EulaPath(L"FR")));
}

TEST_F(AboutBoxTest, WindowFailuresReachTheCaller) {
  AboutWindowRecorder::FailCreation(true);
  EXPECT_THROW(CAboutCS{kEnglishInternational}, std::runtime_error);
  EXPECT_THROW(CAbout{kEnglishInternational}, std::runtime_error);
  AboutWindowRecorder::FailCreation(false);
  EXPECT_TRUE(AboutWindowRecorder::Creations().empty());

  CAboutCS managed(kEnglishInternational);
  CAbout native(kEnglishInternational);
  AboutWindowRecorder::FailMember("SetIcon");
  EXPECT_THROW(managed.SetIcon(Text(L"icon.ico")), std::runtime_error);
  EXPECT_THROW(native.SetIcon(L"icon.ico"), std::runtime_error);
  EXPECT_NO_THROW(native.SetLogoPicture(L"logo.png"));
  AboutWindowRecorder::FailMember("SetListComponents");
  EXPECT_THROW(managed.Show(), std::runtime_error);
  AboutWindowRecorder::FailMember("TriggerShowDialog");
  EXPECT_THROW(managed.Show(), std::runtime_error);
  EXPECT_THROW(native.Show(), std::runtime_error);
  EXPECT_TRUE(AboutWindowRecorder::Shown().empty());
}

class DisposableAbout : public CAboutCS {
 public:
  using CAboutCS::CAboutCS;
  using CAboutCS::Dispose;
};

TEST_F(AboutBoxTest, DisposeLetsGoOfWindowAndList) {
  DisposableAbout about(kEnglishInternational);
  about.AddComponentBuildInfo(Text(L"Solver"), 1, Text(L"d"));
  about.Show();
  std::weak_ptr<Tembrix::Common::About::ComponentList> list = OnlyCall("SetListComponents").list;
  AboutWindowRecorder::Clear();

  about.Dispose(false);  // the finalizer's path: nothing let go of
  EXPECT_EQ(about.Show(), 0);
  AboutWindowRecorder::Clear();

  about.Dispose();
  EXPECT_TRUE(list.expired());  // neither the object nor its window keeps it
  about.Dispose();
  about.Dispose(true);
  EXPECT_TRUE(AboutWindowRecorder::Calls().empty());  // the window is not closed or told
  EXPECT_THROW(about.SetApplicationName(Text(L"x")), std::logic_error);
  EXPECT_THROW(about.AddComponentBuildInfo(Text(L"x"), 1, Text(L"x")), std::logic_error);
  EXPECT_THROW(about.ClearListComponents(), std::logic_error);
  EXPECT_THROW(about.Show(), std::logic_error);
  EXPECT_TRUE(AboutWindowRecorder::Calls().empty());
}

TEST_F(AboutBoxTest, NativeMembersReachTheirOwnWindow) {
  CAbout first(kFrancais);
  CAbout second(kDeutsch);
  EXPECT_EQ(g_iLanguage, kDeutsch);
  first.SetApplicationName(L"Quorvane");
  first.SetBuildInfo(L"2418", L"2025-03-04");
  first.SetCopyrightContent(L"(c) Tembrix");
  first.SetLogoPicture(nullptr);
  first.SetIcon(L"");
  second.SetBuildInfo(nullptr, nullptr);
  AboutWindowRecorder::SetDialogResult(false);
  EXPECT_EQ(first.Show(), 0);

  const auto creations = AboutWindowRecorder::Creations();
  ASSERT_EQ(creations.size(), 2u);
  const int one = creations[0].window;
  const int two = creations[1].window;
  EXPECT_EQ(creations[0].owner, 0);
  const auto args = [](const std::string& member, int window) {
    const auto calls = AboutWindowRecorder::CallsOf(member, window);
    return calls.empty() ? std::vector<ManagedString>{Text(L"<no call>")} : calls.back().args;
  };
  EXPECT_EQ(args("SetApplicationName", one), std::vector<ManagedString>{Text(L"Quorvane")});
  EXPECT_EQ(args("SetBuildInfo", one), (std::vector<ManagedString>{Text(L"2418"), Text(L"2025-03-04")}));
  EXPECT_EQ(args("SetCreditsContent", one), std::vector<ManagedString>{Text(L"(c) Tembrix")});
  EXPECT_EQ(args("SetLogoPicture", one), std::vector<ManagedString>{Text(L"")});  // null: empty text
  EXPECT_EQ(args("SetIcon", one), std::vector<ManagedString>{Text(L"")});
  EXPECT_EQ(args("SetBuildInfo", two), (std::vector<ManagedString>{Text(L""), Text(L"")}));
  EXPECT_EQ(AboutWindowRecorder::CallsOf("TriggerShowDialog", one).size(), 1u);
  EXPECT_TRUE(AboutWindowRecorder::CallsOf("TriggerShowDialog", two).empty());
  // A native host has no components: the list handed over is empty.
  const auto shown = AboutWindowRecorder::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].hasList);
  EXPECT_TRUE(shown[0].components.empty());
}

TEST_F(AboutBoxTest, NativeDestructionReleasesItsAboutBox) {
  auto about = std::make_unique<CAbout>(kEnglishInternational);
  about->Show();
  std::weak_ptr<Tembrix::Common::About::ComponentList> list = OnlyCall("SetListComponents").list;
  AboutWindowRecorder::Clear();
  EXPECT_FALSE(list.expired());
  about.reset();
  EXPECT_TRUE(list.expired());
  EXPECT_TRUE(AboutWindowRecorder::Calls().empty());  // no Dispose, no call on the window
}

// Every member on the address of `about`, which has no about box behind it.
void CallEveryMember(CAbout* about) {
  about->SetApplicationName(L"x");
  about->SetBuildInfo(L"1", L"2");
  about->SetCopyrightContent(L"c");
  about->SetLogoPicture(L"l");
  about->SetIcon(L"i");
  EXPECT_EQ(about->Show(), 0);
}

TEST_F(AboutBoxTest, MembersWithoutAnAboutBoxDoNothing) {
  alignas(CAbout) unsigned char storage[sizeof(CAbout)];
  CAbout* about = reinterpret_cast<CAbout*>(storage);

  // A construction that failed left no about box at that address.
  AboutWindowRecorder::FailCreation(true);
  EXPECT_THROW(new (storage) CAbout(kEnglishInternational), std::runtime_error);
  AboutWindowRecorder::FailCreation(false);
  CallEveryMember(about);
  EXPECT_TRUE(AboutWindowRecorder::Calls().empty());

  // Neither does a destroyed object, nor is it destroyed twice.
  about = new (storage) CAbout(kEnglishInternational);
  about->~CAbout();
  CallEveryMember(about);
  about->~CAbout();
  EXPECT_TRUE(AboutWindowRecorder::Calls().empty());
  EXPECT_EQ(AboutWindowRecorder::Creations().size(), 1u);
}

// Hosts may keep about boxes on several threads; each keeps its own.
TEST_F(AboutBoxTest, AboutBoxesOnSeveralThreads) {
  constexpr int kThreads = 6;
  constexpr int kRounds = 40;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int round = 0; round < kRounds; ++round) {
        CAbout about(t);
        about.SetApplicationName(std::to_wstring(t).c_str());
        about.Show();
      }
    });
  }
  for (std::thread& t : threads) t.join();
  const auto shown = AboutWindowRecorder::Shown();
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(kThreads * kRounds));
  for (const auto& s : shown) {
    const auto calls = AboutWindowRecorder::CallsOf("SetApplicationName", s.window);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(s.applicationName, calls[0].args[0]);
  }
}

}  // namespace
}  // namespace tbx::test
