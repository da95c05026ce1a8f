// The adapter that presents an event to the analytics library.
#include "AnalyticsTestUtil.h"
#include "analytics/ITelemetryEventImpl.h"
#include "managed/CommandTelemetryEventCs.h"
#include "managed/LaunchAppTelemetryEventCs.h"
#include "managed/StartCommandTelemetryEventCs.h"
#include "tests/support/TestEnvironment.h"

namespace Tembrix::Protection::Managed {
namespace {

using tbx::ManagedString;
using tbx::test::Null;
using tbx::test::Text;

class EventAdapterTest : public tbx::test::IsolatedTest {};

TEST_F(EventAdapterTest, OverNoEventEveryAnswerIsEmptyAndNothingIsWritten) {
  ITelemetryEventImpl adapter(nullptr);
  EXPECT_EQ(adapter.GetParameters(), nullptr);
  EXPECT_EQ(adapter.GetName(), Null());
  adapter.SetName(Text(L"x"));
  adapter.SetParameter(Text(L"k"), Text(L"v"));
  adapter.SetEngagementTime(tbx::MakeDateTime(2020, 1, 1));
  ManagedString out = Text(L"untouched");
  EXPECT_FALSE(adapter.GetParameter(Text(L"k"), out));
  EXPECT_FALSE(adapter.IsOngoingEvent(out));
  EXPECT_FALSE(adapter.IsEndEvent(out));
  EXPECT_EQ(out, Text(L"untouched"));
  const tbx::ManagedDateTime sentinel = tbx::MakeDateTime(1999, 9, 9);
  tbx::ManagedDateTime date = sentinel;
  EXPECT_FALSE(adapter.GetEngagementTime(date));
  EXPECT_EQ(date, sentinel);
  EXPECT_EQ(adapter.GetThreadId(), 0);
  EXPECT_FALSE(adapter.IsLaunchAppEvent());
  EXPECT_FALSE(adapter.IsCheckoutFeatureEvent());
}

TEST_F(EventAdapterTest, ForwardsToTheSharedEventBothWays) {
  auto e = std::make_shared<StartCommandTelemetryEventCs>(Text(L"A"), Text(L"1"), Text(L"Open"), Text(L"Draw"),
                                                          Null(), Text(L"m"));
  ITelemetryEventImpl adapter(e);
  EXPECT_EQ(adapter.GetParameters().get(), e->GetParameters().get());
  EXPECT_EQ(adapter.GetThreadId(), e->GetThreadId());

  adapter.SetParameter(Text(L"from_library"), Text(L"1"));
  ManagedString v;
  EXPECT_TRUE(e->GetParameter(Text(L"from_library"), v));
  e->SetParameter(Text(L"from_host"), Text(L"2"));
  EXPECT_TRUE(adapter.GetParameter(Text(L"from_host"), v));
  EXPECT_EQ(v, Text(L"2"));
  adapter.SetName(Text(L"renamed"));
  EXPECT_EQ(e->GetName(), Text(L"renamed"));
  adapter.SetEngagementTime(tbx::MakeDateTime(2021, 6, 7, 8, 9, 10));
  tbx::ManagedDateTime d{};
  EXPECT_TRUE(e->GetEngagementTime(d));
  EXPECT_EQ(d, tbx::MakeDateTime(2021, 6, 7, 8, 9, 10));

  ManagedString key = Text(L"x");
  EXPECT_TRUE(adapter.IsOngoingEvent(key));
  EXPECT_EQ(key, Text(L"run_cmd_Open_Draw"));
  EXPECT_FALSE(adapter.IsEndEvent(key));
  EXPECT_EQ(key, Null());
  EXPECT_FALSE(adapter.IsCheckoutFeatureEvent());
}

TEST_F(EventAdapterTest, EndAndLaunchEventsAnswerThroughTheAdapter) {
  ITelemetryEventImpl end(std::make_shared<CommandTelemetryEventCs>(Text(L"A"), Text(L"1"), Text(L"Open"),
                                                                    Text(L"Draw"), Null(), Text(L"m")));
  ManagedString key = Text(L"x");
  EXPECT_FALSE(end.IsOngoingEvent(key));
  EXPECT_EQ(key, Null());
  EXPECT_TRUE(end.IsEndEvent(key));
  EXPECT_EQ(key, Text(L"run_cmd_Open_Draw"));

  ITelemetryEventImpl launch(
      std::make_shared<LaunchAppTelemetryEventCs>(Text(L"A"), Text(L"1"), Null(), false, Null(), Text(L"m")));
  EXPECT_TRUE(launch.IsLaunchAppEvent());
  EXPECT_FALSE(launch.IsCheckoutFeatureEvent());
}

}  // namespace
}  // namespace Tembrix::Protection::Managed
