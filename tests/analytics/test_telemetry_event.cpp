// The event model: parameters and their order, null and blank arguments,
// naming, pairing keys, engagement time, thread id.
#include <thread>

#include "AnalyticsTestUtil.h"
#include "managed/CommandTelemetryEventCs.h"
#include "managed/LaunchAppTelemetryEventCs.h"
#include "managed/MeasureTimeTelemetryEventCs.h"
#include "managed/StartCommandTelemetryEventCs.h"
#include "managed/StartMeasureTimeTelemetryEventCs.h"
#include "platform/Clock.h"
#include "platform/SystemInfo.h"
#include "signin/NamedAccountManager.h"
#include "tests/support/TestEnvironment.h"

namespace Tembrix::Protection::Managed {
namespace {

using tbx::ManagedString;
using tbx::test::KeysOf;
using tbx::test::Null;
using tbx::test::Params;
using tbx::test::ParamsOf;
using tbx::test::Text;

class TelemetryEventTest : public tbx::test::IsolatedTest {};

TEST_F(TelemetryEventTest, CommandEndEventCarriesTheParametersInOrder) {
  CommandTelemetryEventCs e(Text(L"App"), Text(L"1.2"), Text(L"Open"), Text(L"Draw"), Text(L"german"), Text(L"m-1"));
  const Params expected{{L"type", Text(L"run_cmd")},
                        {L"application_name", Text(L"App")},
                        {L"application_version", Text(L"1.2")},
                        {L"module", Text(L"Draw")},
                        {L"language", Text(L"german")},
                        {L"umn", Text(L"m-1")},
                        {L"engagement_time", Text(L"2025-03-04 10:00:00.000")},
                        {L"cmd_name", Text(L"Open")}};
  EXPECT_EQ(ParamsOf(e), expected);
  EXPECT_EQ(e.GetName(), Text(L"run_cmd"));
  EXPECT_EQ(e.GetEventType(), EventTypeCs::RunCommand);
}

TEST_F(TelemetryEventTest, BlankModuleAndNullLanguageAddNoParameterButTheFieldsKeepThem) {
  struct Probe : StartCommandTelemetryEventCs {
    using StartCommandTelemetryEventCs::StartCommandTelemetryEventCs;
    ManagedString Module() const { return module; }
  };
  Probe e(Null(), Null(), Text(L"Open"), Text(L"  \t"), Null(), Text(L"m"));
  EXPECT_EQ(KeysOf(ParamsOf(e)), (std::vector<std::wstring>{L"type", L"application_name", L"application_version",
                                                            L"umn", L"engagement_time", L"cmd_name"}));
  EXPECT_EQ(e.Module(), Text(L"  \t"));
  // Null application name and version are kept as null parameters.
  ManagedString value = Text(L"untouched");
  EXPECT_TRUE(e.GetParameter(Text(L"application_name"), value));
  EXPECT_EQ(value, Null());
  ManagedString key;
  EXPECT_TRUE(e.IsOngoingEvent(key));
  EXPECT_EQ(key, Text(L"run_cmd_Open"));
}

TEST_F(TelemetryEventTest, BlankUmnIsReplacedByTheMachineIdentifier) {
  const std::wstring machine = NamedAccountManager::ComputeUMN();
  ASSERT_FALSE(machine.empty());
  for (const ManagedString& blank : {Null(), Text(L""), Text(L"   ")}) {
    TelemetryEventCs e(Text(L"n"), EventTypeCs::Unknown, Text(L"A"), Text(L"1"), Null(), Null(), blank);
    ManagedString umn;
    ASSERT_TRUE(e.GetParameter(Text(L"umn"), umn));
    EXPECT_EQ(umn, ManagedString(machine));
  }
  TelemetryEventCs given(Text(L"n"), EventTypeCs::Unknown, Text(L"A"), Text(L"1"), Null(), Null(), Text(L" x "));
  ManagedString umn;
  given.GetParameter(Text(L"umn"), umn);
  EXPECT_EQ(umn, Text(L" x "));
}

TEST_F(TelemetryEventTest, SetParameterKeepsPlaceIgnoresNullsAndAppendsNewKeys) {
  TelemetryEventCs e(Text(L"n"), EventTypeCs::LaunchApp, Text(L"A"), Text(L"1"), Null(), Null(), Text(L"m"));
  e.SetParameter(Text(L"application_name"), Text(L"B"));
  e.SetParameter(Text(L"application_version"), Null());  // ignored: stays "1"
  e.SetParameter(Null(), Text(L"v"));                     // ignored
  e.SetParameter(Text(L"absent"), Null());                // ignored: stays absent
  e.SetParameter(Text(L"Type"), Text(L"case"));           // keys are case-sensitive
  const Params params = ParamsOf(e);
  ASSERT_EQ(params.size(), 6u);
  EXPECT_EQ(params[0], (std::pair<std::wstring, ManagedString>{L"type", Text(L"launch_app")}));
  EXPECT_EQ(params[1], (std::pair<std::wstring, ManagedString>{L"application_name", Text(L"B")}));
  EXPECT_EQ(params[2], (std::pair<std::wstring, ManagedString>{L"application_version", Text(L"1")}));
  EXPECT_EQ(params[5], (std::pair<std::wstring, ManagedString>{L"Type", Text(L"case")}));

  ManagedString out = Text(L"before");
  EXPECT_FALSE(e.GetParameter(Text(L"absent"), out));
  EXPECT_FALSE(e.GetParameter(Null(), out));
  EXPECT_EQ(out, Text(L"before"));
}

TEST_F(TelemetryEventTest, ParamHelpersGoThroughTheVirtualAccessors) {
  struct Upper : TelemetryEventCs {
    using TelemetryEventCs::TelemetryEventCs;
    std::vector<std::wstring> seen;
    void SetParameter(const ManagedString& key, const ManagedString& value) override {
      seen.push_back(*key);
      TelemetryEventCs::SetParameter(key, value);
    }
    bool GetParameter(const ManagedString& key, ManagedString& value) override {
      seen.push_back(L"get:" + *key);
      return TelemetryEventCs::GetParameter(key, value);
    }
  };
  Upper e(Text(L"n"), EventTypeCs::Unknown, Text(L"A"), Text(L"1"), Null(), Null(), Text(L"m"));
  e.SetParam1(Text(L"a"));
  e.SetParam2(Text(L"b"));
  e.SetParam3(Text(L"c"));
  ManagedString v1, v2, v3;
  EXPECT_TRUE(e.GetParam1(v1));
  EXPECT_TRUE(e.GetParam2(v2));
  EXPECT_TRUE(e.GetParam3(v3));
  EXPECT_EQ(v1, Text(L"a"));
  EXPECT_EQ(v3, Text(L"c"));
  EXPECT_EQ(e.seen, (std::vector<std::wstring>{L"param1", L"param2", L"param3", L"get:param1", L"get:param2",
                                               L"get:param3"}));
}

TEST_F(TelemetryEventTest, EngagementTimeUsesLocalTimeAndMilliseconds) {
  tbx::platform::SetTestTimeZone(tbx::platform::TestTimeZone{-300});
  tbx::platform::SetTestClock(tbx::platform::TicksFromUtcDate(2024, 3, 5, 19, 7, 9) + 429'999);  // 42.9999 ms
  TelemetryEventCs e(Text(L"n"), EventTypeCs::Unknown, Text(L"A"), Text(L"1"), Null(), Null(), Text(L"m"));
  ManagedString text;
  e.GetParameter(Text(L"engagement_time"), text);
  EXPECT_EQ(text, Text(L"2024-03-05 14:07:09.042"));
  tbx::ManagedDateTime parsed{};
  ASSERT_TRUE(e.GetEngagementTime(parsed));
  EXPECT_EQ(parsed, tbx::MakeDateTime(2024, 3, 5, 14, 7, 9, 420'000));
}

TEST_F(TelemetryEventTest, SetEngagementTimeTwiceKeepsOneEntryInItsPlace) {
  StartMeasureTimeTelemetryEventCs e(Text(L"A"), Text(L"1"), Text(L"Load"), Text(L"M"), Text(L"fr"), Text(L"m"));
  e.SetEngagementTime(tbx::MakeDateTime(2023, 12, 31, 23, 59, 58, 1'230'000));
  const tbx::ManagedDateTime second = tbx::MakeDateTime(999, 1, 2, 3, 4, 5, 9'999'999);
  e.SetEngagementTime(second);
  const Params params = ParamsOf(e);
  EXPECT_EQ(KeysOf(params), (std::vector<std::wstring>{L"type", L"application_name", L"application_version",
                                                      L"module", L"language", L"umn", L"engagement_time",
                                                      L"measure_time_name"}));
  EXPECT_EQ(params[6].second, Text(L"0999-01-02 03:04:05.999"));
  tbx::ManagedDateTime back{};
  ASSERT_TRUE(e.GetEngagementTime(back));
  EXPECT_EQ(back, tbx::MakeDateTime(999, 1, 2, 3, 4, 5, 9'990'000));
}

TEST_F(TelemetryEventTest, EngagementTimeTextsAcrossTheCalendar) {
  // Before 1970 the ticks are negative: the day must still be the calendar
  // day, not the next one, and the time of day must not go negative.
  struct Case {
    tbx::ManagedDateTime date;
    const wchar_t* text;
  };
  const Case cases[] = {
      {tbx::MakeDateTime(1969, 12, 31, 23, 59, 59, 9'999'999), L"1969-12-31 23:59:59.999"},
      {tbx::MakeDateTime(1970, 1, 1), L"1970-01-01 00:00:00.000"},
      {tbx::MakeDateTime(1600, 2, 29, 12, 0, 0, 10'000), L"1600-02-29 12:00:00.001"},
      {tbx::MakeDateTime(1, 1, 1), L"0001-01-01 00:00:00.000"},
      {tbx::MakeDateTime(2024, 2, 29, 9, 5, 7, 1'230'000), L"2024-02-29 09:05:07.123"},
      {tbx::MakeDateTime(9999, 12, 31, 23, 59, 59, 9'990'000), L"9999-12-31 23:59:59.999"},
  };
  LaunchAppTelemetryEventCs e(Text(L"A"), Text(L"1"), Null(), false, Null(), Text(L"m"));
  for (const Case& c : cases) {
    e.SetEngagementTime(c.date);
    ManagedString text;
    ASSERT_TRUE(e.GetParameter(Text(L"engagement_time"), text));
    EXPECT_EQ(text, Text(c.text));
    tbx::ManagedDateTime back{};
    ASSERT_TRUE(e.GetEngagementTime(back)) << c.text;
    EXPECT_EQ(back, std::chrono::floor<std::chrono::milliseconds>(c.date));  // milliseconds kept
  }
}

TEST_F(TelemetryEventTest, GetEngagementTimeFailsOnTextsItCannotParse) {
  // The field is written only by SetEngagementTime; a subclass can reach it.
  struct Raw : TelemetryEventCs {
    using TelemetryEventCs::TelemetryEventCs;
    void Put(const ManagedString& t) { engagementTime = t; }
  };
  Raw e(Text(L"n"), EventTypeCs::Unknown, Text(L"A"), Text(L"1"), Null(), Null(), Text(L"m"));
  const tbx::ManagedDateTime sentinel = tbx::MakeDateTime(2000, 1, 1);
  for (const ManagedString& bad : {Null(), Text(L""), Text(L"2024-02-30 10:00:00.000"),
                                   Text(L"2024-03-05 24:00:00.000"), Text(L"2024-03-05T10:00:00.000"),
                                   Text(L"2024-03-05 10:00:00."), Text(L"2024-3-05 10:00:00.000")}) {
    e.Put(bad);
    tbx::ManagedDateTime out = sentinel;
    EXPECT_FALSE(e.GetEngagementTime(out)) << (bad ? std::string(bad->begin(), bad->end()) : "null");
    EXPECT_EQ(out, sentinel);
  }
  e.Put(Text(L"2024-02-29 10:00:00"));
  tbx::ManagedDateTime out = sentinel;
  EXPECT_TRUE(e.GetEngagementTime(out));
  EXPECT_EQ(out, tbx::MakeDateTime(2024, 2, 29, 10));
}

TEST_F(TelemetryEventTest, FormatEventNameAndTypeTexts) {
  using M = CmdEventNamingModeCs;
  struct Case {
    EventTypeCs type;
    M mode;
    ManagedString command, module;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {EventTypeCs::MeasureTime, M::eIncludeCommandNameAndModule, Text(L""), Text(L"Mod"), L"measure_time_Mod"},
      {EventTypeCs::LaunchApp, M::eIncludeCommandName, Text(L"Cmd"), Null(), L"run_cmd_Cmd"},
      {EventTypeCs::Unknown, M::eIncludeModule, Text(L"Cmd"), Text(L"Mod"), L"run_cmd_Mod"},
      {EventTypeCs::RunCommand, M::eIncludeCommandNameAndModule, Text(L"a_b"), Text(L" m "), L"run_cmd_a_b_ m "},
      {EventTypeCs::RunCommand, M::eIncludeCommandNameAndModule, Text(L" "), Null(), L"run_cmd"},
      {EventTypeCs::RunCommand, M::eMinimal, Text(L"Cmd"), Text(L"Mod"), L"run_cmd"},
      {EventTypeCs::MeasureTime, static_cast<M>(7), Text(L"Cmd"), Text(L"Mod"), L"measure_time"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TelemetryEventCs::FormatEventName(c.type, c.mode, c.command, c.module), Text(c.expected));
  }
  EXPECT_EQ(TelemetryEventCs::GetEventTypeAsString(EventTypeCs::Unknown), Text(L"unknown"));
  EXPECT_EQ(TelemetryEventCs::GetEventTypeAsString(EventTypeCs::LaunchApp), Text(L"launch_app"));
  EXPECT_EQ(TelemetryEventCs::GetEventTypeAsString(EventTypeCs::RunCommand), Text(L"run_cmd"));
  EXPECT_EQ(TelemetryEventCs::GetEventTypeAsString(EventTypeCs::MeasureTime), Text(L"measure_time"));
  EXPECT_EQ(TelemetryEventCs::GetEventTypeAsString(static_cast<EventTypeCs>(4)), Text(L"unknown"));
  EXPECT_EQ(TelemetryEventCs::GetEventTypeAsString(static_cast<EventTypeCs>(-1)), Text(L"unknown"));
}

TEST_F(TelemetryEventTest, StartAndEndEventsPairByCommandAndModule) {
  struct Case {
    ManagedString name, module;
    const wchar_t* key;
  };
  for (const Case& c : {Case{Text(L"Open"), Text(L"Draw"), L"run_cmd_Open_Draw"},
                        Case{Null(), Text(L"Draw"), L"run_cmd_Draw"}}) {
    StartCommandTelemetryEventCs start(Text(L"A"), Text(L"1"), c.name, c.module, Null(), Text(L"m"));
    CommandTelemetryEventCs end(Text(L"A"), Text(L"1"), c.name, c.module, Null(), Text(L"m"));
    ManagedString startKey = Text(L"x"), endKey = Text(L"x"), none = Text(L"x");
    EXPECT_TRUE(start.IsOngoingEvent(startKey));
    EXPECT_TRUE(end.IsEndEvent(endKey));
    EXPECT_EQ(startKey, Text(c.key));
    EXPECT_EQ(endKey, Text(c.key));
    EXPECT_FALSE(start.IsEndEvent(none));
    EXPECT_EQ(none, Null());
    none = Text(L"x");
    EXPECT_FALSE(end.IsOngoingEvent(none));
    EXPECT_EQ(none, Null());
    EXPECT_FALSE(start.IsLaunchAppEvent());
  }
  StartMeasureTimeTelemetryEventCs ms(Text(L"A"), Text(L"1"), Text(L"Load"), Text(L"M"), Null(), Text(L"m"));
  MeasureTimeTelemetryEventCs me(Text(L"A"), Text(L"1"), Text(L"Load"), Text(L"M"), Null(), Text(L"m"));
  ManagedString k1, k2;
  EXPECT_TRUE(ms.IsOngoingEvent(k1));
  EXPECT_TRUE(me.IsEndEvent(k2));
  EXPECT_EQ(k1, Text(L"measure_time_Load_M"));
  EXPECT_EQ(k2, k1);
  EXPECT_EQ(me.GetName(), Text(L"measure_time"));
}

TEST_F(TelemetryEventTest, ANullCommandOrMeasurementNameIsStillAppendedAsNull) {
  CommandTelemetryEventCs cmd(Text(L"A"), Text(L"1"), Null(), Null(), Null(), Text(L"m"));
  MeasureTimeTelemetryEventCs measure(Text(L"A"), Text(L"1"), Null(), Null(), Null(), Text(L"m"));
  for (TelemetryEventCs* e : {static_cast<TelemetryEventCs*>(&cmd), static_cast<TelemetryEventCs*>(&measure)}) {
    const Params params = ParamsOf(*e);
    ASSERT_EQ(params.size(), 6u);
    EXPECT_EQ(params.back().first, e == &cmd ? L"cmd_name" : L"measure_time_name");
    EXPECT_EQ(params.back().second, Null());
  }
  ManagedString key;
  EXPECT_TRUE(measure.IsEndEvent(key));
  EXPECT_EQ(key, Text(L"measure_time"));
}

TEST_F(TelemetryEventTest, PairingKeyFollowsTheNameParameterButNotTheModuleParameter) {
  CommandTelemetryEventCs e(Text(L"A"), Text(L"1"), Text(L"Open"), Text(L"Draw"), Null(), Text(L"m"));
  e.SetParameter(Text(L"cmd_name"), Text(L"Save"));
  e.SetParameter(Text(L"module"), Text(L"Other"));
  ManagedString key;
  e.IsEndEvent(key);
  EXPECT_EQ(key, Text(L"run_cmd_Save_Draw"));
  e.SetName(Null());
  EXPECT_EQ(e.GetName(), Null());
}

TEST_F(TelemetryEventTest, PairingKeyReadsTheNameThroughAnOverriddenGetParameter) {
  struct Renamed : StartMeasureTimeTelemetryEventCs {
    using StartMeasureTimeTelemetryEventCs::StartMeasureTimeTelemetryEventCs;
    bool GetParameter(const ManagedString& key, ManagedString& value) override {
      if (key == Text(L"measure_time_name")) {
        value = Text(L"Renamed");
        return true;
      }
      return StartMeasureTimeTelemetryEventCs::GetParameter(key, value);
    }
  };
  Renamed e(Text(L"A"), Text(L"1"), Text(L"Load"), Text(L"Draw"), Null(), Text(L"m"));
  ManagedString key;
  ASSERT_TRUE(e.IsOngoingEvent(key));
  EXPECT_EQ(key, Text(L"measure_time_Renamed_Draw"));
}

TEST_F(TelemetryEventTest, LaunchEventNameIncludesTheModuleOnlyWhenAskedAndNotBlank) {
  LaunchAppTelemetryEventCs with(Text(L"A"), Text(L"1"), Text(L"Draw"), true, Null(), Text(L"m"));
  LaunchAppTelemetryEventCs without(Text(L"A"), Text(L"1"), Text(L"Draw"), false, Null(), Text(L"m"));
  LaunchAppTelemetryEventCs blank(Text(L"A"), Text(L"1"), Text(L" "), true, Null(), Text(L"m"));
  EXPECT_EQ(with.GetName(), Text(L"launch_app_Draw"));
  EXPECT_EQ(without.GetName(), Text(L"launch_app"));
  EXPECT_EQ(blank.GetName(), Text(L"launch_app"));
  EXPECT_TRUE(with.IsLaunchAppEvent());
  EXPECT_EQ(with.GetEventType(), EventTypeCs::LaunchApp);
  EXPECT_EQ(KeysOf(ParamsOf(with)), (std::vector<std::wstring>{L"type", L"application_name", L"application_version", L"module", L"umn", L"engagement_time"}));
}

TEST_F(TelemetryEventTest, ThreadIdIsTheConstructingThreads) {
  std::int64_t inThread = 0;
  std::uint32_t osId = 0;
  std::thread t([&] {
    TelemetryEventCs e(Text(L"n"), EventTypeCs::Unknown, Text(L"A"), Text(L"1"), Null(), Null(), Text(L"m"));
    inThread = e.GetThreadId();
    osId = tbx::platform::CurrentThreadId();
  });
  t.join();
  TelemetryEventCs here(Text(L"n"), EventTypeCs::Unknown, Text(L"A"), Text(L"1"), Null(), Null(), Text(L"m"));
  EXPECT_NE(inThread, 0);
  EXPECT_EQ(inThread, static_cast<std::int64_t>(osId));
  EXPECT_NE(here.GetThreadId(), inThread);
  EXPECT_GT(here.GetThreadId(), 0);
}

TEST_F(TelemetryEventTest, GetParametersIsTheEventsOwnDictionary) {
  TelemetryEventCs e(Text(L"n"), EventTypeCs::Unknown, Text(L"A"), Text(L"1"), Null(), Null(), Text(L"m"));
  e.GetParameters()->Set(L"added", Text(L"v"));
  ManagedString v;
  EXPECT_TRUE(e.GetParameter(Text(L"added"), v));
  EXPECT_EQ(e.GetParameters().get(), e.GetParameters().get());
}

}  // namespace
}  // namespace Tembrix::Protection::Managed
