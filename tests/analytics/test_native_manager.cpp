// The native analytics facade: construction over the managed factories,
// sharing, the buffer getters, event creation with its 256-character
// stamps, hand-over and deletion, and failures of the managed side.
#include <memory>
#include <stdexcept>

#include "NativeTestUtil.h"
#include "TembrixAnalyticsManager.h"
#include "managed/TembrixAnalyticsManagerCs.h"
#include "signin/NamedAccountManager.h"

namespace Tembrix::Protection::Native {
namespace {

using tbx::ManagedString;
using tbx::test::native::Buffer;
using tbx::test::native::DeliveredFor;
using tbx::test::native::HasParam;
using tbx::test::native::NativeAnalyticsTest;
using tbx::test::native::ParamOf;
using tbx::test::native::TbTelemetryRecorder;
using tbx::test::native::UniqueAppName;

class NativeManagerTest : public NativeAnalyticsTest {};

std::size_t CallCount(const char* member) { return TbTelemetryRecorder::CallsOf(member).size(); }

// Every way a facade can end up without a manager.
std::vector<std::unique_ptr<TembrixAnalyticsManager>> FacadesWithoutManager() {
  std::vector<std::unique_ptr<TembrixAnalyticsManager>> v;
  v.push_back(std::make_unique<TembrixAnalyticsManager>(nullptr, L"1.0", 0, nullptr));
  v.push_back(std::make_unique<TembrixAnalyticsManager>(L"", L"1.0", 0, L""));
  v.push_back(std::make_unique<TembrixAnalyticsManager>(L" \t ", L"1.0", 0, L""));
  v.push_back(std::make_unique<TembrixAnalyticsManager>(L"  ", L"secret", UniqueAppName(L"NoMid").c_str(), L"1.0",
                                                        0, L"", false));
  v.push_back(std::make_unique<TembrixAnalyticsManager>(L"G-123", L"s", nullptr, L"k",
                                                        UniqueAppName(L"NoGateway").c_str(), L"1.0", 0, L"", true));
  return v;
}

TEST_F(NativeManagerTest, FacadeWithoutManagerIsASilentNoOpThatStillDeletesEvents) {
  for (auto& facade : FacadesWithoutManager()) {
    SCOPED_TRACE(testing::Message() << "facade " << &facade);
    Buffer b;
    EXPECT_FALSE(facade->GetApplicationName(b.data, Buffer::kSize));
    EXPECT_FALSE(facade->GetApplicationDisplayName(b.data, Buffer::kSize));
    EXPECT_FALSE(facade->GetApplicationVersion(b.data, Buffer::kSize));
    EXPECT_FALSE(facade->GetLanguage(b.data, Buffer::kSize));
    EXPECT_FALSE(facade->GetUMN(b.data, Buffer::kSize));
    EXPECT_TRUE(b.Untouched());
    EXPECT_EQ(facade->CreateLaunchAppEvent(L"m"), nullptr);
    EXPECT_EQ(facade->CreateStartCommandEvent(L"c", L"m"), nullptr);
    EXPECT_EQ(facade->CreateCommandEvent(L"c", L"m"), nullptr);
    EXPECT_EQ(facade->CreateStartMeasureTimeEvent(L"t", L"m"), nullptr);
    EXPECT_EQ(facade->CreateMeasureTimeEvent(L"t", L"m"), nullptr);
    facade->SendLaunchAppEvent(L"m");
    facade->SendCommandEvent(L"c", L"m");
    facade->PostMeasureTimeEvent(L"t", L"m");
    facade->SetInternal(true);
    facade->Work();

    TelemetryEvent* e = TelemetryEvent::CreateLaunchAppEvent(L"App", L"1.0", nullptr, nullptr, L"u");
    facade->SendEvent(e);
    EXPECT_EQ(e, nullptr);
    e = TelemetryEvent::CreateLaunchAppEvent(L"App", L"1.0", nullptr, nullptr, L"u");
    facade->PostEvent(e);
    EXPECT_EQ(e, nullptr);
  }
  // Nothing reached a client (none was built but for the refused requests'
  // absence of one).
  EXPECT_EQ(CallCount("SendEvent"), 0u);
  EXPECT_EQ(CallCount("PostEvent"), 0u);
  EXPECT_EQ(CallCount("Work"), 0u);
  EXPECT_EQ(CallCount("set_InternalUse"), 0u);
  EXPECT_TRUE(TbTelemetryRecorder::Delivered().empty());
}

TEST_F(NativeManagerTest, GettersCopyTheManagersValues) {
  const std::wstring app = UniqueAppName(L"Getters");
  TembrixAnalyticsManager facade(app.c_str(), L"3.2.1", 10, nullptr);
  Buffer b;
  ASSERT_TRUE(facade.GetApplicationName(b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), app);
  ASSERT_TRUE(facade.GetApplicationDisplayName(b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), app);  // no token table: the plain name
  ASSERT_TRUE(facade.GetApplicationVersion(b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), L"3.2.1");
  ASSERT_TRUE(facade.GetUMN(b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), NamedAccountManager::ComputeUMN());

  // "english_us" is 10 characters: 11 fit, 10 leave an empty string.
  b.Fill();
  ASSERT_TRUE(facade.GetLanguage(b.data, 11));
  EXPECT_EQ(b.Text(), L"english_us");
  b.Fill();
  EXPECT_FALSE(facade.GetLanguage(b.data, 10));
  EXPECT_EQ(b.data[0], L'\0');
  EXPECT_EQ(b.data[1], L'#');

  b.Fill();
  EXPECT_FALSE(facade.GetLanguage(nullptr, 11));
  EXPECT_FALSE(facade.GetLanguage(b.data, 0));
  EXPECT_TRUE(b.Untouched());
}

TEST_F(NativeManagerTest, TheThreeConstructorsReachTheirFactories) {
  const std::wstring app7 = UniqueAppName(L"Seven");
  const std::wstring app9 = UniqueAppName(L"Nine");
  TembrixAnalyticsManager seven(L"G-SEVEN", L"secret7", app7.c_str(), L"7.0", 1, L"", false);
  TembrixAnalyticsManager nine(L"G-NINE", L"secret9", L"https://gw.example/nine", L"key9", app9.c_str(), L"9.0", 3,
                               L"", false);
  auto managed7 = Managed::TembrixAnalyticsManagerCs::GetAnalytics(app7, L"x", 0, L"");
  auto managed9 = Managed::TembrixAnalyticsManagerCs::GetAnalytics(app9, L"x", 0, L"");
  ASSERT_NE(managed7, nullptr);
  ASSERT_NE(managed9, nullptr);
  EXPECT_EQ(managed7->GetMeasurementId(), ManagedString(L"G-SEVEN"));
  EXPECT_EQ(managed9->GetMeasurementId(), ManagedString(L"G-NINE"));
  EXPECT_EQ(managed9->GetTelemetryGatewayUrl(), ManagedString(L"https://gw.example/nine"));
  Buffer b;
  ASSERT_TRUE(seven.GetLanguage(b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), L"french");
  ASSERT_TRUE(nine.GetLanguage(b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), L"german");
}

TEST_F(NativeManagerTest, ConstructorArgumentsReachTheClientInOrderNullsAsEmpty) {
  // The client's constructor records its nine values: measurement id, GA4
  // secret, gateway, telemetry key, name, display name, version, flag, UMN.
  const std::wstring app7 = UniqueAppName(L"SevenOrder");
  const std::wstring app9 = UniqueAppName(L"NineOrder");
  TembrixAnalyticsManager seven(L"G-SEVEN", nullptr, app7.c_str(), L"7.1", 0, nullptr, true);
  TembrixAnalyticsManager nine(L"G-NINE", L"ga4-secret", L"https://gw.example/n", nullptr, app9.c_str(), L"9.1", 0,
                               L"", true);
  const auto built = TbTelemetryRecorder::CallsOf("constructor");
  ASSERT_EQ(built.size(), 2u);
  const std::vector<ManagedString>& a7 = built[0].args;
  const std::vector<ManagedString>& a9 = built[1].args;
  ASSERT_EQ(a7.size(), 9u);
  ASSERT_EQ(a9.size(), 9u);
  EXPECT_EQ(a7[0], ManagedString(L"G-SEVEN"));
  EXPECT_EQ(a7[1], ManagedString(L""));  // a null secret is passed as empty
  EXPECT_EQ(a7[4], ManagedString(app7));
  EXPECT_EQ(a7[6], ManagedString(L"7.1"));
  EXPECT_EQ(a7[7], ManagedString(L"true"));

  const std::vector<ManagedString> expected9 = {L"G-NINE", L"ga4-secret", L"https://gw.example/n", L"", app9,
                                                app9,      L"9.1",        L"true"};
  EXPECT_EQ(std::vector<ManagedString>(a9.begin(), a9.begin() + 8), expected9);
}

TEST_F(NativeManagerTest, AnEmptyStampedValueGivesNoEvent) {
  // A null version is an empty one: nothing to stamp, so nothing is built.
  TembrixAnalyticsManager facade(UniqueAppName(L"NoVersion").c_str(), nullptr, 0, nullptr);
  Buffer b;
  ASSERT_TRUE(facade.GetApplicationName(b.data, Buffer::kSize));
  EXPECT_FALSE(facade.GetApplicationVersion(b.data, Buffer::kSize));
  EXPECT_EQ(facade.CreateLaunchAppEvent(L"m"), nullptr);
  EXPECT_EQ(facade.CreateStartCommandEvent(L"c", L"m"), nullptr);
  EXPECT_EQ(facade.CreateCommandEvent(L"c", L"m"), nullptr);
  EXPECT_EQ(facade.CreateStartMeasureTimeEvent(L"t", L"m"), nullptr);
  EXPECT_EQ(facade.CreateMeasureTimeEvent(L"t", L"m"), nullptr);
  facade.SendLaunchAppEvent(L"m");
  facade.SendMeasureTimeEvent(L"t", L"m");
  { TembrixAnalyticsManager::CommandTracker tracker(&facade, L"c", L"m", true); }
  { TembrixAnalyticsManager::MeasureTime scope(&facade, L"t", L"m"); }
  EXPECT_EQ(CallCount("SendEvent"), 0u);
}

TEST_F(NativeManagerTest, FacadesShareTheManagerOfTheirName) {
  const std::wstring app = UniqueAppName(L"Shared");
  auto first = std::make_unique<TembrixAnalyticsManager>(app.c_str(), L"1.0", 0, L"");
  TembrixAnalyticsManager second(app.c_str(), L"other version", 5, L"");
  Buffer b;
  ASSERT_TRUE(second.GetApplicationVersion(b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), L"1.0");  // the first request built the manager

  first.reset();  // destroying a facade leaves the shared manager alone
  second.SendCommandEvent(L"Open", L"Draw");
  EXPECT_EQ(DeliveredFor(app).size(), 1u);
  EXPECT_EQ(CallCount("Dispose"), 0u);
}

TEST_F(NativeManagerTest, AssignmentSharesOrClearsTheManager) {
  const std::wstring app = UniqueAppName(L"Assign");
  TembrixAnalyticsManager with(app.c_str(), L"1.0", 0, L"");
  TembrixAnalyticsManager without(nullptr, nullptr, 0, nullptr);
  Buffer b;

  TembrixAnalyticsManager target(L"", L"", 0, L"");
  target = with;
  ASSERT_TRUE(target.GetApplicationName(b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), app);
  TembrixAnalyticsManager& self = target;
  target = self;
  EXPECT_TRUE(target.GetApplicationName(b.data, Buffer::kSize));

  with = without;
  EXPECT_FALSE(with.GetApplicationName(b.data, Buffer::kSize));
  EXPECT_FALSE(without.GetApplicationName(b.data, Buffer::kSize));
  EXPECT_TRUE(target.GetApplicationName(b.data, Buffer::kSize));  // still shares the manager
}

TEST_F(NativeManagerTest, CreateOperationsStampTheManagersValues) {
  const std::wstring app = UniqueAppName(L"Create");
  TembrixAnalyticsManager facade(app.c_str(), L"4.0", 16, L"");
  const std::wstring umn = NamedAccountManager::ComputeUMN();
  struct Case {
    TelemetryEvent* event;
    const wchar_t* name;
    const wchar_t* nameKey;  // null: none
    const wchar_t* ongoingKey;
    const wchar_t* endKey;
  };
  const Case cases[] = {
      {facade.CreateLaunchAppEvent(L"Draw"), L"launch_app", nullptr, nullptr, nullptr},
      {facade.CreateStartCommandEvent(L"Open", L"Draw"), L"run_cmd", L"cmd_name", L"run_cmd_Open_Draw", nullptr},
      {facade.CreateCommandEvent(L"Open", L"Draw"), L"run_cmd", L"cmd_name", nullptr, L"run_cmd_Open_Draw"},
      {facade.CreateStartMeasureTimeEvent(L"Load", L"Draw"), L"measure_time", L"measure_time_name",
       L"measure_time_Load_Draw", nullptr},
      {facade.CreateMeasureTimeEvent(L"Load", nullptr), L"measure_time", L"measure_time_name", nullptr,
       L"measure_time_Load"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.event, nullptr);
    TelemetryEvent* e = c.event;
    facade.SendEvent(e);
    EXPECT_EQ(e, nullptr);
  }
  const auto delivered = DeliveredFor(app);
  ASSERT_EQ(delivered.size(), std::size(cases));
  for (std::size_t i = 0; i < delivered.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "event " << i);
    const auto& d = delivered[i];
    const Case& c = cases[i];
    EXPECT_FALSE(d.posted);
    EXPECT_EQ(d.name, ManagedString(c.name));
    EXPECT_EQ(ParamOf(d, L"application_version"), ManagedString(L"4.0"));
    EXPECT_EQ(ParamOf(d, L"language"), ManagedString(L"french_canada"));
    EXPECT_EQ(ParamOf(d, L"umn"), ManagedString(umn));
    if (c.nameKey) {
      EXPECT_TRUE(HasParam(d, c.nameKey));
    }
    EXPECT_EQ(d.ongoing, c.ongoingKey != nullptr);
    if (c.ongoingKey) {
      EXPECT_EQ(d.ongoingKey, ManagedString(c.ongoingKey));
    }
    EXPECT_EQ(d.end, c.endKey != nullptr);
    if (c.endKey) {
      EXPECT_EQ(d.endKey, ManagedString(c.endKey));
    }
  }
  EXPECT_EQ(ParamOf(delivered[0], L"module"), ManagedString(L"Draw"));
  EXPECT_FALSE(HasParam(delivered[4], L"module"));
}

TEST_F(NativeManagerTest, ANullNameGivesNoEventAnEmptyOneDoes) {
  TembrixAnalyticsManager facade(UniqueAppName(L"Names").c_str(), L"1.0", 0, L"");
  EXPECT_EQ(facade.CreateStartCommandEvent(nullptr, L"m"), nullptr);
  EXPECT_EQ(facade.CreateCommandEvent(nullptr, L"m"), nullptr);
  EXPECT_EQ(facade.CreateStartMeasureTimeEvent(nullptr, L"m"), nullptr);
  EXPECT_EQ(facade.CreateMeasureTimeEvent(nullptr, L"m"), nullptr);
  std::unique_ptr<TelemetryEvent> launch(facade.CreateLaunchAppEvent(nullptr));
  EXPECT_NE(launch, nullptr);
  std::unique_ptr<TelemetryEvent> empty(facade.CreateCommandEvent(L"", nullptr));
  ASSERT_NE(empty, nullptr);
  Buffer b;
  EXPECT_FALSE(empty->GetParameter(L"cmd_name", b.data, Buffer::kSize));  // present, but empty
}

TEST_F(NativeManagerTest, AStampOf256CharactersOrMoreGivesNoEvent) {
  // Without a token table the display name is the application name.
  const std::wstring fits = UniqueAppName(L"Fits") + L"-";
  const std::wstring app255 = fits + std::wstring(255 - fits.size(), L'x');
  const std::wstring app256 = fits + std::wstring(256 - fits.size(), L'y');
  const std::wstring app300 = fits + std::wstring(300 - fits.size(), L'z');

  TembrixAnalyticsManager ok(app255.c_str(), L"1.0", 0, L"");
  std::unique_ptr<TelemetryEvent> e(ok.CreateMeasureTimeEvent(L"Load", L"m"));
  EXPECT_NE(e, nullptr);

  for (const std::wstring* app : {&app256, &app300}) {
    TembrixAnalyticsManager tooLong(app->c_str(), L"1.0", 0, L"");
    EXPECT_EQ(tooLong.CreateLaunchAppEvent(L"m"), nullptr);
    EXPECT_EQ(tooLong.CreateStartCommandEvent(L"c", L"m"), nullptr);
    EXPECT_EQ(tooLong.CreateCommandEvent(L"c", L"m"), nullptr);
    EXPECT_EQ(tooLong.CreateStartMeasureTimeEvent(L"t", L"m"), nullptr);
    EXPECT_EQ(tooLong.CreateMeasureTimeEvent(L"t", L"m"), nullptr);
    tooLong.SendLaunchAppEvent(L"m");
    tooLong.SendStartCommandEvent(L"c", L"m");
    tooLong.SendCommandEvent(L"c", L"m");
    tooLong.SendStartMeasureTimeEvent(L"t", L"m");
    tooLong.SendMeasureTimeEvent(L"t", L"m");
  }
  EXPECT_EQ(CallCount("SendEvent"), 0u);
}

TEST_F(NativeManagerTest, SendGoesAtOncePostWaitsForWork) {
  const std::wstring app = UniqueAppName(L"Post");
  TembrixAnalyticsManager facade(app.c_str(), L"1.0", 0, L"");
  facade.PostLaunchAppEvent(L"m");
  facade.PostStartCommandEvent(L"c", L"m");
  facade.PostCommandEvent(L"c", L"m");
  facade.PostStartMeasureTimeEvent(L"t", L"m");
  facade.PostMeasureTimeEvent(L"t", L"m");
  TelemetryEvent* e = facade.CreateCommandEvent(L"last", L"m");
  facade.PostEvent(e);
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(CallCount("PostEvent"), 6u);
  EXPECT_TRUE(DeliveredFor(app).empty());

  facade.SendStartMeasureTimeEvent(L"t", L"m");
  ASSERT_EQ(DeliveredFor(app).size(), 1u);
  EXPECT_FALSE(DeliveredFor(app)[0].posted);

  facade.Work();
  const auto delivered = DeliveredFor(app);
  ASSERT_EQ(delivered.size(), 7u);
  for (std::size_t i = 1; i < delivered.size(); ++i) EXPECT_TRUE(delivered[i].posted);
  EXPECT_EQ(ParamOf(delivered[6], L"cmd_name"), ManagedString(L"last"));
}

TEST_F(NativeManagerTest, SendAndDeleteLeaveANullPointerAloneAndNullTheirEvent) {
  TembrixAnalyticsManager facade(UniqueAppName(L"Delete").c_str(), L"1.0", 0, L"");
  TelemetryEvent* none = nullptr;
  facade.SendEvent(none);
  facade.PostEvent(none);
  facade.DeleteEvent(none);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(CallCount("SendEvent"), 0u);

  TelemetryEvent* e = facade.CreateLaunchAppEvent(L"m");
  facade.DeleteEvent(e);
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(CallCount("SendEvent"), 0u);
}

TEST_F(NativeManagerTest, AnEmptyEventReachesTheLibraryAsAnAdapterOverNothing) {
  TembrixAnalyticsManager facade(UniqueAppName(L"EmptyEvent").c_str(), L"1.0", 0, L"");
  TelemetryEvent* e = new TelemetryEvent();
  facade.SendEvent(e);
  EXPECT_EQ(e, nullptr);
  ASSERT_EQ(CallCount("SendEvent"), 1u);
  const auto delivered = TbTelemetryRecorder::Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_FALSE(delivered[0].hadParameters);
  EXPECT_EQ(delivered[0].name, std::nullopt);
}

TEST_F(NativeManagerTest, AThrowingHandOverLeavesTheEventWithTheHost) {
  const std::wstring app = UniqueAppName(L"Throw");
  TembrixAnalyticsManager facade(app.c_str(), L"1.0", 0, L"");
  TelemetryEvent* e = facade.CreateCommandEvent(L"Open", L"Draw");
  TelemetryEvent* kept = e;
  TbTelemetryRecorder::FailHandOver(true);
  EXPECT_THROW(facade.SendEvent(e), std::runtime_error);
  EXPECT_EQ(e, kept);
  EXPECT_THROW(facade.PostEvent(e), std::runtime_error);
  EXPECT_EQ(e, kept);
  // The event is intact and still the host's to delete.
  Buffer b;
  ASSERT_TRUE(e->GetParameter(L"cmd_name", b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), L"Open");
  facade.DeleteEvent(e);
  // The shortcuts' own events do not leak when the hand-over throws (the
  // sanitizer build checks that).
  EXPECT_THROW(facade.SendCommandEvent(L"Open", L"Draw"), std::runtime_error);
  EXPECT_THROW(facade.PostLaunchAppEvent(L"m"), std::runtime_error);
  TbTelemetryRecorder::FailHandOver(false);
  facade.SendCommandEvent(L"Open", L"Draw");
  EXPECT_EQ(DeliveredFor(app).size(), 1u);
}

TEST_F(NativeManagerTest, AFailedConstructionReachesTheHostAndALaterOneWorks) {
  const std::wstring app = UniqueAppName(L"FailBuild");
  TbTelemetryRecorder::FailConstruction(true);
  EXPECT_THROW(TembrixAnalyticsManager(app.c_str(), L"1.0", 0, L""), std::runtime_error);
  EXPECT_THROW(TembrixAnalyticsManager(L"G-1", L"s", app.c_str(), L"1.0", 0, L"", false), std::runtime_error);
  TbTelemetryRecorder::FailConstruction(false);
  TembrixAnalyticsManager facade(app.c_str(), L"1.0", 0, L"");
  Buffer b;
  EXPECT_TRUE(facade.GetApplicationName(b.data, Buffer::kSize));
}

TEST_F(NativeManagerTest, SetInternalAndWorkReachTheManager) {
  const std::wstring app = UniqueAppName(L"Internal");
  TembrixAnalyticsManager facade(app.c_str(), L"1.0", 0, L"");
  facade.SetInternal(true);
  facade.SetInternal(true);  // unchanged: no further client call
  EXPECT_EQ(CallCount("set_InternalUse"), 1u);
  EXPECT_EQ(CallCount("InitGA4HttpClient"), 1u);
  EXPECT_EQ(CallCount("InitTelemetryHttpClient"), 1u);
  facade.Work();
  EXPECT_EQ(CallCount("Work"), 1u);
}

}  // namespace
}  // namespace Tembrix::Protection::Native
