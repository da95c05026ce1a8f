// The analytics manager: factories and cache, endpoints and secrets,
// display and language names, event creation and hand-over, SetInternal,
// Dispose.
#include <algorithm>
#include <atomic>
#include <iterator>
#include <thread>

#include "AnalyticsTestUtil.h"
#include "analytics/AnalyticsEndpoints.h"
#include "foundation/RegistryHelpers.h"
#include "managed/TembrixAnalyticsManagerCs.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "prompts/CPrompts.h"
#include "tbx/BuildSettings.h"
#include "signin/NamedAccountManager.h"
#include "tests/support/ScopedOverrides.h"
#include "tests/support/TestEnvironment.h"

namespace Tembrix::Protection::Managed {
namespace {

using Tembrix::Analytics::ClientCall;
using Tembrix::Analytics::TbTelemetryRecorder;
using tbx::ManagedString;
using tbx::test::KeysOf;
using tbx::test::Null;
using tbx::test::Params;
using tbx::test::Text;
using Manager = TembrixAnalyticsManagerCs;

// Every test gets application names no other test used: the cache lives
// as long as the process.
std::wstring UniqueName(const std::wstring& stem) {
  static std::atomic<int> counter{0};
  return stem + L"-" + std::to_wstring(++counter);
}

// The client (by recorder id) built for an application name.
int ClientOf(const std::wstring& applicationName) {
  int id = 0;
  for (const ClientCall& c : TbTelemetryRecorder::CallsOf("constructor")) {
    if (c.args[4] == ManagedString(applicationName)) id = c.client;
  }
  return id;
}

std::vector<ManagedString> ConstructorArgs(const std::wstring& applicationName) {
  for (const ClientCall& c : TbTelemetryRecorder::CallsOf("constructor")) {
    if (c.args[4] == ManagedString(applicationName)) return c.args;
  }
  return {};
}

using ScopedEnv = tbx::test::ScopedEnvironmentVariable;

class AnalyticsManagerTest : public tbx::test::IsolatedTest {
 protected:
  void SetUp() override {
    TbTelemetryRecorder::Clear();
    TbTelemetryRecorder::FailConstruction(false);
    TbTelemetryRecorder::FailHandOver(false);
  }
  void TearDown() override {
    TbTelemetryRecorder::FailConstruction(false);
    TbTelemetryRecorder::FailHandOver(false);
    TbTelemetryRecorder::SetRecording(true);
  }
  static void SetSecret(const wchar_t* name, const wchar_t* value) {
    ASSERT_EQ(setLMRegValue(tbx::analytics::kTelemetrySecretsKey, name, value), 1);
  }
};

TEST_F(AnalyticsManagerTest, FactoriesRefuseBlankKeyStringsOnly) {
  const std::wstring name = UniqueName(L"Blank");
  EXPECT_EQ(Manager::GetAnalytics(Text(L" \t"), Text(L"1"), 0, Null()), nullptr);
  EXPECT_EQ(Manager::GetAnalytics(Null(), Text(L"1"), 0, Null()), nullptr);
  EXPECT_EQ(Manager::GetAnalytics(Text(L" "), Text(L"s"), Text(name), Text(L"1"), 0, Null(), false), nullptr);
  EXPECT_EQ(Manager::GetAnalytics(Text(L"G-1"), Text(L"s"), Text(L""), Text(L"1"), 0, Null(), false), nullptr);
  EXPECT_EQ(Manager::GetAnalytics(Null(), Text(L"s"), Text(L"https://g"), Text(L"k"), Text(name), Text(L"1"), 0,
                                  Null(), false),
            nullptr);
  EXPECT_EQ(Manager::GetAnalytics(Text(L"G-1"), Text(L"s"), Text(L"  "), Text(L"k"), Text(name), Text(L"1"), 0,
                                  Null(), false),
            nullptr);
  EXPECT_TRUE(TbTelemetryRecorder::CallsOf("constructor").empty());

  // Blank secrets and keys are accepted.
  EXPECT_NE(Manager::GetAnalytics(Text(L"G-1"), Text(L""), Text(name), Text(L"1"), 0, Null(), false), nullptr);
  const std::wstring nine = UniqueName(L"Nine");
  EXPECT_NE(Manager::GetAnalytics(Text(L"G-1"), Null(), Text(L"https://g"), Text(L" "), Text(nine), Null(), 0,
                                  Null(), true),
            nullptr);
}

TEST_F(AnalyticsManagerTest, OneManagerPerExactNameBuiltFromTheFirstRequest) {
  const std::wstring name = UniqueName(L"Cache");
  auto first = Manager::GetAnalytics(Text(name), Text(L"1.0"), 3, Null());
  auto second = Manager::GetAnalytics(Text(name), Text(L"2.0"), 1, Text(L"TembrixQuorvane"));
  auto third = Manager::GetAnalytics(Text(L"G-X"), Text(L"s"), Text(L"https://x"), Text(L"k"), Text(name),
                                     Text(L"3.0"), 5, Null(), true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, third);
  EXPECT_EQ(first->GetApplicationVersion(), Text(L"1.0"));
  EXPECT_EQ(first->GetLanguage(), Text(L"german"));
  EXPECT_EQ(first->GetMeasurementId(), Text(TBX_GA4_MEASUREMENT_ID_PROD_EXTERNAL));
  EXPECT_EQ(TbTelemetryRecorder::CallsOf("constructor").size(), 1u);

  std::wstring otherCase = name;
  otherCase[0] = L'c';
  auto other = Manager::GetAnalytics(Text(otherCase), Text(L"1.0"), 3, Null());
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);
}

TEST_F(AnalyticsManagerTest, FailedConstructionLeavesTheCacheUnchanged) {
  const std::wstring name = UniqueName(L"Fails");
  TbTelemetryRecorder::FailConstruction(true);
  EXPECT_THROW(Manager::GetAnalytics(Text(name), Text(L"1"), 0, Null()), std::runtime_error);
  TbTelemetryRecorder::FailConstruction(false);
  auto retried = Manager::GetAnalytics(Text(name), Text(L"2"), 0, Null());
  ASSERT_NE(retried, nullptr);
  EXPECT_EQ(retried->GetApplicationVersion(), Text(L"2"));
}

TEST_F(AnalyticsManagerTest, ConcurrentFirstRequestsBuildOneManager) {
  const std::wstring name = UniqueName(L"Race");
  std::vector<std::shared_ptr<Manager>> got(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < got.size(); ++i) {
    threads.emplace_back([&, i] { got[i] = Manager::GetAnalytics(Text(name), Text(L"1"), 0, Null()); });
  }
  for (auto& t : threads) t.join();
  for (const auto& m : got) EXPECT_EQ(m, got[0]);
  EXPECT_EQ(TbTelemetryRecorder::CallsOf("constructor").size(), 1u);
}

TEST_F(AnalyticsManagerTest, FourArgumentFormUsesStoredProductionExternalValuesAndRunTimeSecrets) {
  SetSecret(L"GA4ApiSecretProductionExternal", L"ga4-prod-ext-secret");
  SetSecret(L"TelemetryKeyProduction", L"telemetry-prod-key");
  SetSecret(L"GA4ApiSecretProductionInternal", L"not-this-one");
  const std::wstring name = UniqueName(L"Four");
  auto m = Manager::GetAnalytics(Text(name), Text(L"7.1"), 10, Null());
  ASSERT_NE(m, nullptr);
  const std::vector<ManagedString> expected{Text(TBX_GA4_MEASUREMENT_ID_PROD_EXTERNAL),
                                            Text(L"ga4-prod-ext-secret"),
                                            Text(TBX_TELEMETRY_GATEWAY_URL_PROD_EXTERNAL),
                                            Text(L"telemetry-prod-key"),
                                            Text(name),
                                            Text(name),
                                            Text(L"7.1"),
                                            Text(L"false"),
                                            ManagedString(NamedAccountManager::ComputeUMN())};
  EXPECT_EQ(ConstructorArgs(name), expected);
  EXPECT_EQ(m->GetUMN(), ManagedString(NamedAccountManager::ComputeUMN()));
  EXPECT_EQ(m->GetLanguage(), Text(L"english_us"));
  EXPECT_EQ(m->GetLanguageId(), 10);
  EXPECT_EQ(m->GetTranslationsTable(), Null());
}

TEST_F(AnalyticsManagerTest, SecretsAreEmptyWhenUnset) {
  ManagedString id, secret, url, key;
  Manager::GetGA4Credentials(true, id, secret);
  Manager::GetTelemetryCredentials(true, url, key);
  EXPECT_EQ(id, Text(TBX_GA4_MEASUREMENT_ID_PROD_INTERNAL));
  EXPECT_EQ(secret, Text(L""));
  EXPECT_EQ(url, Text(TBX_TELEMETRY_GATEWAY_URL_PROD_INTERNAL));
  EXPECT_EQ(key, Text(L""));
}

TEST_F(AnalyticsManagerTest, OnlyTheExactValueDevSelectsTheDevelopmentSet) {
  SetSecret(L"GA4ApiSecretDevelopmentInternal", L"dev-int");
  SetSecret(L"GA4ApiSecretProductionInternal", L"prod-int");
  SetSecret(L"TelemetryKeyDevelopment", L"dev-key");
  SetSecret(L"TelemetryKeyProduction", L"prod-key");
  struct Case {
    std::optional<std::wstring> env;
    bool dev;
  };
  for (const Case& c : {Case{L"dev", true}, Case{L"Dev", false}, Case{L"dev ", false}, Case{L"", false},
                        Case{std::nullopt, false}}) {
    ScopedEnv env(tbx::analytics::kTelemetryEnvVariable, c.env);
    ManagedString id, secret, url, key;
    Manager::GetGA4Credentials(true, id, secret);
    Manager::GetTelemetryCredentials(false, url, key);
    EXPECT_EQ(id, Text(c.dev ? TBX_GA4_MEASUREMENT_ID_DEV_INTERNAL : TBX_GA4_MEASUREMENT_ID_PROD_INTERNAL));
    EXPECT_EQ(secret, Text(c.dev ? L"dev-int" : L"prod-int"));
    EXPECT_EQ(url, Text(c.dev ? TBX_TELEMETRY_GATEWAY_URL_DEV_EXTERNAL : TBX_TELEMETRY_GATEWAY_URL_PROD_EXTERNAL));
    EXPECT_EQ(key, Text(c.dev ? L"dev-key" : L"prod-key"));
  }
  // Read at construction, not earlier.
  ScopedEnv env(tbx::analytics::kTelemetryEnvVariable, L"dev");
  const std::wstring name = UniqueName(L"Dev");
  auto m = Manager::GetAnalytics(Text(name), Text(L"1"), 0, Null());
  EXPECT_EQ(m->GetMeasurementId(), Text(TBX_GA4_MEASUREMENT_ID_DEV_EXTERNAL));
  EXPECT_EQ(m->GetTelemetryGatewayUrl(), Text(TBX_TELEMETRY_GATEWAY_URL_DEV_EXTERNAL));
}

TEST_F(AnalyticsManagerTest, SevenArgumentFormTakesTheGatewayThatMatchesTheFlag) {
  SetSecret(L"TelemetryKeyProduction", L"prod-key");
  const std::wstring internalName = UniqueName(L"SevenInt");
  const std::wstring externalName = UniqueName(L"SevenExt");
  Manager::GetAnalytics(Text(L"G-CALLER0001"), Text(L"caller-secret"), Text(internalName), Text(L"1"), 0, Null(),
                        true);
  Manager::GetAnalytics(Text(L"G-CALLER0002"), Null(), Text(externalName), Text(L"1"), 0, Null(), false);
  const auto in = ConstructorArgs(internalName);
  ASSERT_EQ(in.size(), 9u);
  EXPECT_EQ(in[0], Text(L"G-CALLER0001"));
  EXPECT_EQ(in[1], Text(L"caller-secret"));
  EXPECT_EQ(in[2], Text(TBX_TELEMETRY_GATEWAY_URL_PROD_INTERNAL));
  EXPECT_EQ(in[3], Text(L"prod-key"));
  EXPECT_EQ(in[7], Text(L"true"));
  const auto ex = ConstructorArgs(externalName);
  EXPECT_EQ(ex[1], Null());
  EXPECT_EQ(ex[2], Text(TBX_TELEMETRY_GATEWAY_URL_PROD_EXTERNAL));
  EXPECT_EQ(ex[7], Text(L"false"));
}

TEST_F(AnalyticsManagerTest, NineArgumentFormPassesTheCallersValues) {
  const std::wstring name = UniqueName(L"Nine");
  Manager::GetAnalytics(Text(L"G-NINE000001"), Text(L"ga4"), Text(L"https://gw.invalid"), Null(), Text(name),
                        Null(), 2, Text(L""), true);
  const auto args = ConstructorArgs(name);
  ASSERT_EQ(args.size(), 9u);
  EXPECT_EQ(args[0], Text(L"G-NINE000001"));
  EXPECT_EQ(args[1], Text(L"ga4"));
  EXPECT_EQ(args[2], Text(L"https://gw.invalid"));
  EXPECT_EQ(args[3], Null());
  EXPECT_EQ(args[5], Text(name));  // blank table: the plain name
  EXPECT_EQ(args[6], Null());
  EXPECT_EQ(args[7], Text(L"true"));
}

TEST_F(AnalyticsManagerTest, LanguageNames) {
  const std::pair<int, const wchar_t*> cases[] = {
      {0, L"english_international"}, {1, L"french"},  {2, L"romanian"},     {3, L"german"},
      {4, L"polish"},                {5, L"czech"},   {6, L"dutch"},        {7, L"russian"},
      {8, L"spanish"},               {9, L"english_uk"}, {10, L"english_us"}, {11, L"english_international"},
      {12, L"chinese"},              {13, L"traditional_chinese"}, {14, L"japanese"},
      {15, L"english_international"}, {16, L"french_canada"}, {17, L"italian"},
      {18, L"english_international"}, {21, L"english_international"}, {22, L"korean"},
      {23, L"english_international"}, {-1, L"english_international"}, {1000, L"english_international"}};
  for (const auto& [id, text] : cases) EXPECT_EQ(Manager::GetLanguageNameFromId(id), Text(text)) << id;
}

TEST_F(AnalyticsManagerTest, DisplayNameComesFromTheTokenTable) {
  CPrompts& prompts = CPrompts::GetPromptsInstance(0);
  prompts.InitTokens(L"TembrixQuorvane", 0, L"1.0");
  const std::wstring noDevName = UniqueName(L"NoDevTable");
  prompts.InitTokens(noDevName, 0, L"1.0");
  ASSERT_TRUE(prompts.SetToken(eSoftwareName, noDevName, L"Token Software Name"));
  const std::wstring untouched = UniqueName(L"UnknownTable");

  const Manager* any = Manager::GetAnalytics(Text(UniqueName(L"Any")), Text(L"1"), 0, Null()).get();
  ASSERT_NE(any, nullptr);
  std::wstring dev;
  ASSERT_TRUE(prompts.GetDEVAppName(L"TembrixQuorvane", dev)) << "the sample strings database is beside the tests";
  {
    EXPECT_EQ(any->GetApplicationDisplayName(Text(L"App"), 0, Text(L"TembrixQuorvane")), Text(dev.c_str()));
    EXPECT_EQ(dev, L"Tembrix Quorvane DEV");
  }
  EXPECT_EQ(any->GetApplicationDisplayName(Text(L"App"), 0, Text(noDevName)), Text(L"Token Software Name"));
  EXPECT_EQ(any->GetApplicationDisplayName(Text(L"App"), 0, Text(untouched)), Text(L"App"));
  EXPECT_EQ(any->GetApplicationDisplayName(Text(L"App"), 0, Text(L"  ")), Text(L"App"));
  EXPECT_EQ(any->GetApplicationDisplayName(Null(), 0, Null()), Null());

  // Events carry the display name, the cache key stays the application name.
  const std::wstring name = UniqueName(L"Display");
  auto m = Manager::GetAnalytics(Text(name), Text(L"1"), 0, Text(noDevName));
  EXPECT_EQ(m->GetApplicationName(), Text(name));
  EXPECT_EQ(m->GetApplicationDisplayName(), Text(L"Token Software Name"));
  ManagedString app;
  m->CreateLaunchAppEvent(Null())->GetParameter(Text(L"application_name"), app);
  EXPECT_EQ(app, Text(L"Token Software Name"));
}

TEST_F(AnalyticsManagerTest, CreateOperationsStampTheClientsValues) {
  const std::wstring name = UniqueName(L"Create");
  auto m = Manager::GetAnalytics(Text(name), Text(L"4.2"), 1, Null());
  const ManagedString umn = m->GetUMN();
  ASSERT_FALSE(tbx::IsBlank(umn));

  auto launch = m->CreateLaunchAppEvent(Text(L"Draw"));
  EXPECT_EQ(launch->GetName(), Text(L"launch_app"));  // the module stays out of the name
  EXPECT_TRUE(launch->IsLaunchAppEvent());
  const Params expected{{L"type", Text(L"launch_app")},   {L"application_name", Text(name)},
                        {L"application_version", Text(L"4.2")}, {L"module", Text(L"Draw")},
                        {L"language", Text(L"french")},  {L"umn", umn},
                        {L"engagement_time", Text(L"2025-03-04 10:00:00.000")}};
  EXPECT_EQ(tbx::test::ParamsOf(*launch), expected);

  ManagedString key;
  EXPECT_TRUE(m->CreateStartCommandEvent(Text(L"Open"), Text(L"Draw"))->IsOngoingEvent(key));
  EXPECT_EQ(key, Text(L"run_cmd_Open_Draw"));
  EXPECT_TRUE(m->CreateCommandEvent(Null(), Null())->IsEndEvent(key));  // the name is not checked
  EXPECT_EQ(key, Text(L"run_cmd"));
  EXPECT_TRUE(m->CreateStartMeasureTimeEvent(Text(L"Load"), Null())->IsOngoingEvent(key));
  EXPECT_EQ(key, Text(L"measure_time_Load"));
  auto end = m->CreateMeasureTimeEvent(Text(L"Load"), Text(L"M"));
  EXPECT_TRUE(end->IsEndEvent(key));
  EXPECT_EQ(key, Text(L"measure_time_Load_M"));
  EXPECT_EQ(end->GetEventType(), EventTypeCs::MeasureTime);
}

TEST_F(AnalyticsManagerTest, SentEventsGoAtOncePostedOnesAtWork) {
  const std::wstring name = UniqueName(L"Hand");
  auto m = Manager::GetAnalytics(Text(name), Text(L"1"), 0, Null());
  m->PostCommandEvent(Text(L"Posted"), Null());
  m->SendStartCommandEvent(Text(L"Sent"), Text(L"Mod"));
  auto delivered = TbTelemetryRecorder::Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_FALSE(delivered[0].posted);
  EXPECT_TRUE(delivered[0].ongoing);
  EXPECT_EQ(delivered[0].ongoingKey, Text(L"run_cmd_Sent_Mod"));
  EXPECT_EQ(delivered[0].client, ClientOf(name));

  m->Work();
  delivered = TbTelemetryRecorder::Delivered();
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_TRUE(delivered[1].posted);
  EXPECT_TRUE(delivered[1].end);
  EXPECT_EQ(delivered[1].endKey, Text(L"run_cmd_Posted"));

  // Every kind reaches the client through its own post and send.
  TbTelemetryRecorder::Clear();
  m->SendLaunchAppEvent(Null());
  m->SendCommandEvent(Text(L"c"), Null());
  m->SendStartMeasureTimeEvent(Text(L"t"), Null());
  m->SendMeasureTimeEvent(Text(L"t"), Null());
  m->PostLaunchAppEvent(Null());
  m->PostStartCommandEvent(Text(L"c"), Null());
  m->PostStartMeasureTimeEvent(Text(L"t"), Null());
  m->PostMeasureTimeEvent(Text(L"t"), Null());
  EXPECT_EQ(TbTelemetryRecorder::CallsOf("SendEvent").size(), 4u);
  EXPECT_EQ(TbTelemetryRecorder::CallsOf("PostEvent").size(), 4u);
  m->Work();
  std::vector<std::wstring> names;
  for (const auto& d : TbTelemetryRecorder::Delivered()) names.push_back(d.name.value_or(L"<null>"));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"launch_app", L"run_cmd", L"measure_time", L"measure_time",
                                              L"launch_app", L"run_cmd", L"measure_time", L"measure_time"}));
}

TEST_F(AnalyticsManagerTest, TheLibraryHoldsTheEventNotACopy) {
  auto m = Manager::GetAnalytics(Text(UniqueName(L"Ref")), Text(L"1"), 0, Null());
  auto e = m->CreateCommandEvent(Text(L"Open"), Null());
  m->PostEvent(e);
  e->SetParam1(Text(L"after-post"));
  m->Work();
  const auto delivered = TbTelemetryRecorder::Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  ASSERT_FALSE(delivered[0].parameters.Empty());
  EXPECT_EQ(std::prev(delivered[0].parameters.end())->first, L"param1");
  EXPECT_EQ(std::prev(delivered[0].parameters.end())->second, Text(L"after-post"));
  delivered[0].event->SetParameter(Text(L"library"), Text(L"x"));
  ManagedString v;
  EXPECT_TRUE(e->GetParameter(Text(L"library"), v));
}

TEST_F(AnalyticsManagerTest, WithRecordingOffTheStandInStillQuestionsEveryEventButKeepsNothing) {
  // What the benchmarks time: the library's questions, not the recorder.
  struct CountingEvent : TelemetryEventCs {
    CountingEvent() : TelemetryEventCs(Text(L"probe"), EventTypeCs::Unknown, Text(L"A"), Text(L"1"), Null(), Null(),
                                       Text(L"m")) {}
    ManagedString GetName() override {
      ++names;
      return TelemetryEventCs::GetName();
    }
    int names = 0;
  };
  auto m = Manager::GetAnalytics(Text(UniqueName(L"Quiet")), Text(L"1"), 0, Null());
  auto e = std::make_shared<CountingEvent>();
  TbTelemetryRecorder::Clear();
  TbTelemetryRecorder::SetRecording(false);
  m->SendEvent(e);
  TbTelemetryRecorder::SetRecording(true);
  EXPECT_EQ(e->names, 1);
  EXPECT_TRUE(TbTelemetryRecorder::Delivered().empty());
  EXPECT_TRUE(TbTelemetryRecorder::Calls().empty());
  m->SendEvent(e);
  EXPECT_EQ(TbTelemetryRecorder::Delivered().size(), 1u);
}

TEST_F(AnalyticsManagerTest, ARecordedDeliveryKeepsTheParametersAsTheyWereWhenSent) {
  // The recorder's snapshot shares the event's texts; changing the event
  // afterwards must not reach into what was recorded, nor the reverse.
  auto m = Manager::GetAnalytics(Text(UniqueName(L"Snapshot")), Text(L"1"), 0, Null());
  auto e = m->CreateCommandEvent(Text(L"Open"), Null());
  e->SetParam1(Text(L"before"));
  m->SendEvent(e);
  e->SetParam1(Text(L"after"));
  e->SetParam2(Text(L"added"));
  auto delivered = TbTelemetryRecorder::Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  const tbx::StringDictionary& recorded = delivered[0].parameters;
  ASSERT_NE(recorded.Find(L"param1"), nullptr);
  EXPECT_EQ(*recorded.Find(L"param1"), Text(L"before"));
  EXPECT_FALSE(recorded.ContainsKey(L"param2"));
  delivered[0].parameters.Set(L"param1", Text(L"changed in the copy"));
  ManagedString v;
  ASSERT_TRUE(e->GetParam1(v));
  EXPECT_EQ(v, Text(L"after"));
  EXPECT_EQ(*TbTelemetryRecorder::Delivered()[0].parameters.Find(L"param1"), Text(L"before"));
}

TEST_F(AnalyticsManagerTest, NullEventsAndListsAreHandedOverAsTheyAre) {
  const std::wstring name = UniqueName(L"Lists");
  auto m = Manager::GetAnalytics(Text(name), Text(L"1"), 0, Null());
  m->SendEvent(nullptr);
  auto delivered = TbTelemetryRecorder::Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  ASSERT_NE(delivered[0].event, nullptr);  // an adapter over no event
  EXPECT_FALSE(delivered[0].hadParameters);
  EXPECT_EQ(delivered[0].name, Null());

  TbTelemetryRecorder::Clear();
  m->SendEvents({});
  const auto sendCalls = TbTelemetryRecorder::CallsOf("SendEvents");
  ASSERT_EQ(sendCalls.size(), 1u);
  EXPECT_EQ(sendCalls[0].count, 0u);

  Manager::EventList list{m->CreateLaunchAppEvent(Null()), nullptr, m->CreateCommandEvent(Text(L"c"), Null())};
  m->PostEvents(list);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1], nullptr);
  const auto postCalls = TbTelemetryRecorder::CallsOf("PostEvents");
  ASSERT_EQ(postCalls.size(), 1u);
  EXPECT_EQ(postCalls[0].count, 3u);
  m->Work();
  delivered = TbTelemetryRecorder::Delivered();
  ASSERT_EQ(delivered.size(), 3u);
  EXPECT_TRUE(delivered[0].launchApp);
  EXPECT_EQ(delivered[1].name, Null());
  EXPECT_TRUE(delivered[2].end);

  m->SendEvents(list);
  EXPECT_EQ(TbTelemetryRecorder::Delivered().size(), 6u);
}

TEST_F(AnalyticsManagerTest, SetInternalSwitchesOnlyOnAChangeWithTheMatchingValues) {
  SetSecret(L"GA4ApiSecretProductionInternal", L"int-secret");
  SetSecret(L"GA4ApiSecretProductionExternal", L"ext-secret");
  SetSecret(L"TelemetryKeyProduction", L"prod-key");
  const std::wstring name = UniqueName(L"Internal");
  auto m = Manager::GetAnalytics(Text(name), Text(L"1"), 0, Null());
  const int client = ClientOf(name);
  m->SetInternal(false);
  EXPECT_TRUE(TbTelemetryRecorder::CallsOf("set_InternalUse", client).empty());
  EXPECT_TRUE(TbTelemetryRecorder::CallsOf("InitGA4HttpClient", client).empty());

  m->SetInternal(true);
  m->SetInternal(true);
  m->SetInternal(false);
  const auto ga4 = TbTelemetryRecorder::CallsOf("InitGA4HttpClient", client);
  const auto tel = TbTelemetryRecorder::CallsOf("InitTelemetryHttpClient", client);
  ASSERT_EQ(ga4.size(), 2u);
  ASSERT_EQ(tel.size(), 2u);
  EXPECT_EQ(ga4[0].args, (std::vector<ManagedString>{Text(TBX_GA4_MEASUREMENT_ID_PROD_INTERNAL), Text(L"int-secret")}));
  EXPECT_EQ(ga4[1].args, (std::vector<ManagedString>{Text(TBX_GA4_MEASUREMENT_ID_PROD_EXTERNAL), Text(L"ext-secret")}));
  EXPECT_EQ(tel[0].args,
            (std::vector<ManagedString>{Text(TBX_TELEMETRY_GATEWAY_URL_PROD_INTERNAL), Text(L"prod-key")}));
  EXPECT_EQ(tel[1].args,
            (std::vector<ManagedString>{Text(TBX_TELEMETRY_GATEWAY_URL_PROD_EXTERNAL), Text(L"prod-key")}));
  // The flag is set before the clients are set up.
  const auto calls = TbTelemetryRecorder::Calls();
  std::vector<std::string> order;
  for (const auto& c : calls) {
    if (c.client == client && c.member != "constructor") order.push_back(c.member);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"set_InternalUse", "InitGA4HttpClient", "InitTelemetryHttpClient",
                                             "set_InternalUse", "InitGA4HttpClient", "InitTelemetryHttpClient"}));
  EXPECT_EQ(m->GetMeasurementId(), Text(TBX_GA4_MEASUREMENT_ID_PROD_EXTERNAL));
}

TEST_F(AnalyticsManagerTest, SetInternalReadsTheEnvironmentAgain) {
  SetSecret(L"GA4ApiSecretDevelopmentInternal", L"dev-int");
  SetSecret(L"TelemetryKeyDevelopment", L"dev-key");
  const std::wstring name = UniqueName(L"EnvLater");
  auto m = Manager::GetAnalytics(Text(name), Text(L"1"), 0, Null());
  ASSERT_EQ(m->GetMeasurementId(), Text(TBX_GA4_MEASUREMENT_ID_PROD_EXTERNAL));
  ScopedEnv env(tbx::analytics::kTelemetryEnvVariable, L"dev");
  m->SetInternal(true);
  const int client = ClientOf(name);
  const auto ga4 = TbTelemetryRecorder::CallsOf("InitGA4HttpClient", client);
  const auto tel = TbTelemetryRecorder::CallsOf("InitTelemetryHttpClient", client);
  ASSERT_EQ(ga4.size(), 1u);
  ASSERT_EQ(tel.size(), 1u);
  EXPECT_EQ(ga4[0].args, (std::vector<ManagedString>{Text(TBX_GA4_MEASUREMENT_ID_DEV_INTERNAL), Text(L"dev-int")}));
  EXPECT_EQ(tel[0].args,
            (std::vector<ManagedString>{Text(TBX_TELEMETRY_GATEWAY_URL_DEV_INTERNAL), Text(L"dev-key")}));
}

TEST_F(AnalyticsManagerTest, TheRecordFileHoldsDeliveredEventsButNoSecrets) {
  SetSecret(L"GA4ApiSecretProductionExternal", L"ga4-secret-never-written");
  SetSecret(L"TelemetryKeyProduction", L"telemetry-key-never-written");
  const std::wstring file = isolation_.root().Sub({L"record.jsonl"});
  std::shared_ptr<Manager> m;
  {
    // The client takes the file name when it is built.
    ScopedEnv env(L"TEMBRIX_ANALYTICS_RECORD_FILE", file);
    m = Manager::GetAnalytics(Text(UniqueName(L"Record")), Text(L"1"), 0, Null());
  }
  m->SendStartCommandEvent(Text(L"Open"), Text(L"Draw"));
  m->PostLaunchAppEvent(Null());
  m->Work();
  const auto bytes = tbx::platform::ReadWholeFile(file);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::count(bytes->begin(), bytes->end(), '\n'), 2);
  EXPECT_NE(bytes->find("\"ongoing\":\"run_cmd_Open_Draw\""), std::string::npos) << *bytes;
  EXPECT_NE(bytes->find("\"name\":\"launch_app\""), std::string::npos) << *bytes;
  EXPECT_EQ(bytes->find("never-written"), std::string::npos) << *bytes;
}

TEST_F(AnalyticsManagerTest, ADisposedManagerStaysCachedAndInert) {
  const std::wstring name = UniqueName(L"Disposed");
  auto m = Manager::GetAnalytics(Text(name), Text(L"1"), 17, Text(L"Table"));
  const int client = ClientOf(name);
  m->Dispose();
  m->Dispose();
  EXPECT_EQ(TbTelemetryRecorder::CallsOf("Dispose", client).size(), 1u);

  EXPECT_EQ(m->GetApplicationName(), Null());
  EXPECT_EQ(m->GetApplicationDisplayName(), Null());
  EXPECT_EQ(m->GetApplicationVersion(), Null());
  EXPECT_EQ(m->GetUMN(), Null());
  EXPECT_EQ(m->GetMeasurementId(), Null());
  EXPECT_EQ(m->GetTelemetryGatewayUrl(), Null());
  EXPECT_EQ(m->GetLanguage(), Text(L"italian"));
  EXPECT_EQ(m->GetLanguageId(), 17);
  EXPECT_EQ(m->GetTranslationsTable(), Text(L"Table"));
  EXPECT_EQ(Manager::GetAnalytics(Text(name), Text(L"2"), 0, Null()), m);

  TbTelemetryRecorder::Clear();
  auto e = m->CreateStartCommandEvent(Text(L"Open"), Null());
  ASSERT_NE(e, nullptr);  // still an event, without the client's stamps
  ManagedString app = Text(L"x");
  EXPECT_TRUE(e->GetParameter(Text(L"application_name"), app));
  EXPECT_EQ(app, Null());
  m->SendEvent(e);
  m->PostEvent(e);
  m->SendEvents({e});
  m->PostEvents({e});
  m->SendCommandEvent(Text(L"c"), Null());
  m->PostLaunchAppEvent(Null());
  m->SendLaunchAppEvent(Null());
  m->SetInternal(true);
  m->Work();
  EXPECT_TRUE(TbTelemetryRecorder::Calls().empty());
  EXPECT_TRUE(TbTelemetryRecorder::Delivered().empty());
}

TEST_F(AnalyticsManagerTest, ClientFailuresReachTheCaller) {
  auto m = Manager::GetAnalytics(Text(UniqueName(L"Throws")), Text(L"1"), 0, Null());
  TbTelemetryRecorder::FailHandOver(true);
  EXPECT_THROW(m->SendCommandEvent(Text(L"c"), Null()), std::runtime_error);
  EXPECT_THROW(m->PostEvents({}), std::runtime_error);
}

TEST_F(AnalyticsManagerTest, WithoutAMachineIdentifierEventsCarryTheEmptyText) {
  // A registry that refuses every write below the settings key keeps no
  // identifier.
  const auto fault = tbx::test::ScopedFault::Registry(tbx::platform::Hive::CurrentUser, L"Software\\Tembrix",
                                                      tbx::platform::kFaultWrite);
  ASSERT_EQ(setCURegValue(L"Software\\Tembrix\\Probe", L"probe", 1), 0);

  TelemetryEventCs e(Text(L"n"), EventTypeCs::Unknown, Text(L"A"), Text(L"1"), Null(), Null(), Null());
  ManagedString umn;
  ASSERT_TRUE(e.GetParameter(Text(L"umn"), umn));
  EXPECT_EQ(umn, Text(L""));

  auto m = Manager::GetAnalytics(Text(UniqueName(L"NoUmn")), Text(L"1"), 0, Null());
  EXPECT_EQ(m->GetUMN(), Text(L""));
  m->CreateCommandEvent(Text(L"c"), Null())->GetParameter(Text(L"umn"), umn);
  EXPECT_EQ(umn, Text(L""));
}

}  // namespace
}  // namespace Tembrix::Protection::Managed
