// The managed scope trackers nested in TembrixAnalyticsManagerCs, and the
// managed manager's conversion to the native facade.
#include <memory>

#include "NativeTestUtil.h"
#include "TembrixAnalyticsManager.h"
#include "managed/TembrixAnalyticsManagerCs.h"

namespace Tembrix::Protection::Managed {
namespace {

using tbx::ManagedString;
using tbx::test::native::Buffer;
using tbx::test::native::DeliveredEvent;
using tbx::test::native::DeliveredFor;
using tbx::test::native::NativeAnalyticsTest;
using tbx::test::native::ParamOf;
using tbx::test::native::TbTelemetryRecorder;
using tbx::test::native::UniqueAppName;
using Manager = TembrixAnalyticsManagerCs;

class ManagedTrackerTest : public NativeAnalyticsTest {
 protected:
  const std::wstring app_ = UniqueAppName(L"ManagedTracker");
  std::shared_ptr<Manager> manager_ = Manager::GetAnalytics(app_, std::wstring(L"1.0"), 0, std::wstring());

  std::vector<DeliveredEvent> Delivered() const { return DeliveredFor(app_); }
};

TEST_F(ManagedTrackerTest, CommandTrackerSendsItsEndOnlyAtDispose) {
  Manager::CommandTracker quiet(manager_, std::wstring(L"Open"), std::wstring(L"Draw"), false);
  EXPECT_TRUE(Delivered().empty());
  quiet.Dispose();
  auto d = Delivered();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].endKey, ManagedString(L"run_cmd_Open_Draw"));

  TbTelemetryRecorder::Clear();
  Manager::CommandTracker timed(manager_, std::wstring(L"Open"), std::wstring(L"Draw"), true);
  ASSERT_EQ(Delivered().size(), 1u);
  timed.Dispose();
  timed.Dispose();  // every Dispose sends the end event again
  d = Delivered();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].ongoingKey, ManagedString(L"run_cmd_Open_Draw"));
  EXPECT_EQ(d[1].endKey, ManagedString(L"run_cmd_Open_Draw"));
  EXPECT_EQ(d[2].endKey, ManagedString(L"run_cmd_Open_Draw"));
  for (const auto& e : d) EXPECT_FALSE(e.posted);
}

TEST_F(ManagedTrackerTest, MeasureTimeWithoutDisposeSendsOnlyItsStart) {
  {
    Manager::MeasureTime forgotten(manager_, std::wstring(L"Load"), std::nullopt);
  }
  auto d = Delivered();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].ongoingKey, ManagedString(L"measure_time_Load"));

  Manager::MeasureTime disposed(manager_, std::wstring(L""), std::wstring(L"Files"));
  disposed.Dispose();
  d = Delivered();
  ASSERT_EQ(d.size(), 3u);  // an empty name is sent like any other
  EXPECT_EQ(d[1].ongoingKey, ManagedString(L"measure_time_Files"));
  EXPECT_EQ(d[2].endKey, ManagedString(L"measure_time_Files"));
  EXPECT_EQ(ParamOf(d[2], L"measure_time_name"), ManagedString(L""));
}

TEST_F(ManagedTrackerTest, NullManagerOrNullNameSendsNothing) {
  Manager::CommandTracker a(nullptr, std::wstring(L"Open"), std::nullopt, true);
  Manager::CommandTracker b(manager_, std::nullopt, std::wstring(L"Draw"), true);
  Manager::MeasureTime c(nullptr, std::wstring(L"Load"), std::nullopt);
  Manager::MeasureTime e(manager_, std::nullopt, std::nullopt);
  a.Dispose();
  b.Dispose();
  c.Dispose();
  e.Dispose();
  EXPECT_TRUE(TbTelemetryRecorder::CallsOf("SendEvent").empty());
}

// Dispose runs the overridable Dispose(bool); with false it does nothing.
class CountingTracker : public Manager::CommandTracker {
 public:
  using CommandTracker::CommandTracker;
  using CommandTracker::Dispose;
  int calls = 0;
  bool passOn = true;

 protected:
  void Dispose(bool disposing) override {
    ++calls;
    CommandTracker::Dispose(passOn ? disposing : false);
  }
};

TEST_F(ManagedTrackerTest, DisposeRunsTheVirtualDisposeWhichDoesNothingWithFalse) {
  CountingTracker tracker(manager_, std::wstring(L"Open"), std::nullopt, false);
  tracker.passOn = false;
  tracker.Dispose();
  EXPECT_EQ(tracker.calls, 1);
  EXPECT_TRUE(Delivered().empty());
  tracker.passOn = true;
  tracker.Dispose();
  EXPECT_EQ(Delivered().size(), 1u);
}

TEST_F(ManagedTrackerTest, TrackersOverADisposedManagerSendNothing) {
  const std::wstring app = UniqueAppName(L"DisposedTracker");
  auto manager = Manager::GetAnalytics(app, std::wstring(L"1.0"), 0, std::wstring());
  manager->Dispose();
  Manager::CommandTracker tracker(manager, std::wstring(L"Open"), std::nullopt, true);
  Manager::MeasureTime scope(manager, std::wstring(L"Load"), std::nullopt);
  tracker.Dispose();
  scope.Dispose();
  EXPECT_TRUE(TbTelemetryRecorder::Delivered().empty());
}

TEST_F(ManagedTrackerTest, ConversionBuildsAFacadeOverTheSameManager) {
  EXPECT_EQ(Manager::ToNative(nullptr), nullptr);

  // Built with a null table name: the conversion passes an empty one.
  const std::wstring app = UniqueAppName(L"Convert");
  auto manager = Manager::GetAnalytics(app, std::wstring(L"5.1"), 9, std::nullopt);
  std::unique_ptr<Native::TembrixAnalyticsManager> facade(Manager::ToNative(manager));
  ASSERT_NE(facade, nullptr);
  Buffer b;
  ASSERT_TRUE(facade->GetLanguage(b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), L"english_uk");
  facade->SendLaunchAppEvent(L"m");
  const int client = TbTelemetryRecorder::CallsOf("SendEvent").at(0).client;
  manager->SendLaunchAppEvent(std::wstring(L"m"));
  EXPECT_EQ(TbTelemetryRecorder::CallsOf("SendEvent", client).size(), 2u);  // one client for both

  std::unique_ptr<Native::TembrixAnalyticsManager> cast(static_cast<Native::TembrixAnalyticsManager*>(*manager));
  EXPECT_TRUE(cast->GetApplicationName(b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), app);

  // A disposed manager has no application name: its facade has no manager.
  manager->Dispose();
  std::unique_ptr<Native::TembrixAnalyticsManager> none(Manager::ToNative(manager));
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(none->GetLanguage(b.data, Buffer::kSize));
  EXPECT_EQ(none->CreateLaunchAppEvent(L"m"), nullptr);
}

}  // namespace
}  // namespace Tembrix::Protection::Managed
