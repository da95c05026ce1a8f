// The native scope trackers: which events they send and when, their own
// copies of the names, and failures of the managed side.
#include <memory>
#include <stdexcept>

#include "NativeTestUtil.h"
#include "TembrixAnalyticsManager.h"

namespace Tembrix::Protection::Native {
namespace {

using tbx::ManagedString;
using tbx::test::native::DeliveredEvent;
using tbx::test::native::DeliveredFor;
using tbx::test::native::HasParam;
using tbx::test::native::NativeAnalyticsTest;
using tbx::test::native::ParamOf;
using tbx::test::native::TbTelemetryRecorder;
using tbx::test::native::UniqueAppName;
using CommandTracker = TembrixAnalyticsManager::CommandTracker;
using MeasureTime = TembrixAnalyticsManager::MeasureTime;

class NativeTrackerTest : public NativeAnalyticsTest {
 protected:
  const std::wstring app_ = UniqueAppName(L"Tracker");
  TembrixAnalyticsManager manager_{app_.c_str(), L"1.0", 0, L""};

  std::vector<DeliveredEvent> Delivered() const { return DeliveredFor(app_); }
  static std::size_t CallCount() { return TbTelemetryRecorder::CallsOf("SendEvent").size(); }
};

TEST_F(NativeTrackerTest, CommandTrackerSendsTheStartOnlyWhenAssessingTime) {
  {
    CommandTracker tracker(&manager_, L"Open", L"Draw", false);
    EXPECT_TRUE(Delivered().empty());
  }
  auto d = Delivered();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(d[0].end);
  EXPECT_EQ(d[0].endKey, ManagedString(L"run_cmd_Open_Draw"));

  TbTelemetryRecorder::Clear();
  {
    CommandTracker tracker(&manager_, L"Open", L"Draw", true);
    d = Delivered();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(d[0].ongoing);
    EXPECT_EQ(d[0].ongoingKey, ManagedString(L"run_cmd_Open_Draw"));
  }
  d = Delivered();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_TRUE(d[1].end);
  EXPECT_EQ(d[1].endKey, d[0].ongoingKey);
  for (const auto& e : d) EXPECT_FALSE(e.posted);  // sent at once, never posted
}

TEST_F(NativeTrackerTest, MeasureTimeSendsAPairWithOneKey) {
  {
    MeasureTime scope(&manager_, L"Load", L"Files");
    ASSERT_EQ(Delivered().size(), 1u);
  }
  const auto d = Delivered();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_TRUE(d[0].ongoing);
  EXPECT_TRUE(d[1].end);
  EXPECT_EQ(d[0].ongoingKey, ManagedString(L"measure_time_Load_Files"));
  EXPECT_EQ(d[1].endKey, ManagedString(L"measure_time_Load_Files"));
  EXPECT_EQ(ParamOf(d[1], L"measure_time_name"), ManagedString(L"Load"));
  EXPECT_EQ(CallCount(), 2u);
}

TEST_F(NativeTrackerTest, NullManagerOrNullNameSendsNothing) {
  { CommandTracker tracker(nullptr, L"Open", L"Draw", true); }
  { CommandTracker tracker(&manager_, nullptr, L"Draw", true); }
  { MeasureTime scope(nullptr, L"Load", L"Draw"); }
  { MeasureTime scope(&manager_, nullptr, L"Draw"); }
  TembrixAnalyticsManager without(L"", L"1.0", 0, L"");
  { CommandTracker tracker(&without, L"Open", L"Draw", true); }
  { MeasureTime scope(&without, L"Load", L"Draw"); }
  EXPECT_TRUE(TbTelemetryRecorder::Delivered().empty());
  EXPECT_TRUE(TbTelemetryRecorder::CallsOf("SendEvent").empty());
}

TEST_F(NativeTrackerTest, EmptyNamesAreSentLikeAnyOther) {
  { MeasureTime scope(&manager_, L"", nullptr); }
  { CommandTracker tracker(&manager_, L"", L"Draw", true); }
  const auto d = Delivered();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].ongoingKey, ManagedString(L"measure_time"));
  EXPECT_EQ(d[1].endKey, ManagedString(L"measure_time"));
  EXPECT_EQ(d[2].ongoingKey, ManagedString(L"run_cmd_Draw"));
  EXPECT_EQ(d[3].endKey, ManagedString(L"run_cmd_Draw"));
  EXPECT_FALSE(HasParam(d[0], L"module"));
}

TEST_F(NativeTrackerTest, TrackersKeepTheirOwnCopiesOfTheStrings) {
  auto name = std::make_unique<std::wstring>(L"Open");
  auto module = std::make_unique<std::wstring>(L"Draw");
  auto measured = std::make_unique<std::wstring>(L"Load");
  {
    CommandTracker tracker(&manager_, name->c_str(), module->c_str(), false);
    MeasureTime scope(&manager_, measured->c_str(), module->c_str());
    // The host overwrites and frees its strings while the scope is open.
    name->assign(L"XXXX");
    module->assign(L"YYYY");
    name.reset();
    module.reset();
    measured.reset();
  }
  const auto d = Delivered();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1].endKey, ManagedString(L"measure_time_Load_Draw"));  // destroyed first
  EXPECT_EQ(d[2].endKey, ManagedString(L"run_cmd_Open_Draw"));
  EXPECT_EQ(ParamOf(d[2], L"cmd_name"), ManagedString(L"Open"));
  EXPECT_EQ(ParamOf(d[2], L"module"), ManagedString(L"Draw"));
}

TEST_F(NativeTrackerTest, ASendFailureReachesTheCodeThatEndsTheScope) {
  auto* tracker = new CommandTracker(&manager_, L"Open", L"Draw", false);
  TbTelemetryRecorder::FailHandOver(true);
  EXPECT_THROW(delete tracker, std::runtime_error);
  // At construction too, and then nothing of the tracker is left behind.
  EXPECT_THROW(MeasureTime(&manager_, L"Load", L"Draw"), std::runtime_error);
  EXPECT_THROW(CommandTracker(&manager_, L"Open", L"Draw", true), std::runtime_error);
}

TEST_F(NativeTrackerTest, ASendFailureGivesWayToAnExceptionAlreadyLeavingTheScope) {
  // A second exception while the first unwinds would end the process.
  try {
    CommandTracker tracker(&manager_, L"Open", L"Draw", false);
    TbTelemetryRecorder::FailHandOver(true);
    throw std::logic_error("host failure");
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "host failure");
  }
  EXPECT_TRUE(Delivered().empty());
}

// A cleanup object whose destructor runs while another exception unwinds
// its scope. Inside its own try block it opens and ends a tracker: that
// tracker's scope ends normally, so its send failure must reach this catch
// and not be dropped for the exception further out.
template <class Tracker>
struct CleanupThatTracks {
  TembrixAnalyticsManager* manager;
  bool& sawSendFailure;
  ~CleanupThatTracks() {
    try {
      Tracker tracker(manager, L"Cleanup", L"Draw");
      TbTelemetryRecorder::FailHandOver(true);
    } catch (const std::runtime_error&) {
      sawSendFailure = true;
    }
    TbTelemetryRecorder::FailHandOver(false);
  }
};

struct CommandWithoutStart : CommandTracker {
  CommandWithoutStart(TembrixAnalyticsManager* manager, const wchar_t* name, const wchar_t* module)
      : CommandTracker(manager, name, module, false) {}
};

template <class Tracker>
void ExpectFailureOfATrackerEndingNormallyDuringUnwinding(TembrixAnalyticsManager& manager) {
  bool sawSendFailure = false;
  try {
    CleanupThatTracks<Tracker> cleanup{&manager, sawSendFailure};
    throw std::logic_error("host failure");
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "host failure");
  }
  EXPECT_TRUE(sawSendFailure);
}

TEST_F(NativeTrackerTest, ASendFailureReachesACleanupThatEndsTheScopeWhileAnotherExceptionUnwinds) {
  ExpectFailureOfATrackerEndingNormallyDuringUnwinding<CommandWithoutStart>(manager_);
  ExpectFailureOfATrackerEndingNormallyDuringUnwinding<MeasureTime>(manager_);
}

}  // namespace
}  // namespace Tembrix::Protection::Native
