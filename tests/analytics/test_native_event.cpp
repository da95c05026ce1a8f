// The native event facade: construction, factories, sharing by assignment,
// setters and the caller-buffer rules of the getters.
#include <memory>

#include "NativeTestUtil.h"
#include "TelemetryEvent.h"
#include "TembrixAnalyticsManager.h"
#include "analytics/NativeBuffer.h"
#include "signin/NamedAccountManager.h"

namespace Tembrix::Protection::Native {
namespace {

using tbx::test::native::Buffer;
using tbx::test::native::DeliveredFor;
using tbx::test::native::HasParam;
using tbx::test::native::NativeAnalyticsTest;
using tbx::test::native::ParamOf;
using tbx::test::native::UniqueAppName;
using Event = std::unique_ptr<TelemetryEvent>;

class NativeEventTest : public NativeAnalyticsTest {};

std::wstring NameOf(TelemetryEvent& e) {
  Buffer b;
  return e.GetName(b.data, Buffer::kSize) ? b.Text() : L"<none>";
}

std::wstring ParamText(TelemetryEvent& e, const wchar_t* key) {
  Buffer b;
  return e.GetParameter(key, b.data, Buffer::kSize) ? b.Text() : L"<none>";
}

TEST_F(NativeEventTest, EmptyFacadeAnswersFalseIgnoresSettersAndTakesAnEventByAssignment) {
  TelemetryEvent empty;
  empty.SetParameter(L"k", L"v");
  empty.SetParam1(L"p1");
  Buffer b;
  EXPECT_FALSE(empty.GetName(b.data, Buffer::kSize));
  EXPECT_FALSE(empty.GetParameter(L"k", b.data, Buffer::kSize));
  EXPECT_FALSE(empty.GetParam1(b.data, Buffer::kSize));
  EXPECT_FALSE(empty.GetParam2(b.data, Buffer::kSize));
  EXPECT_FALSE(empty.GetParam3(b.data, Buffer::kSize));
  EXPECT_TRUE(b.Untouched());

  Event made(TelemetryEvent::CreateCommandEvent(L"App", L"1.0", L"Open", L"Draw", L"english_us", L"umn-1"));
  empty = *made;
  EXPECT_EQ(NameOf(empty), L"run_cmd");
  EXPECT_EQ(ParamText(empty, L"cmd_name"), L"Open");
  EXPECT_EQ(ParamText(empty, L"module"), L"Draw");
}

TEST_F(NativeEventTest, GeneralConstructorBuildsAnEventOfUnknownType) {
  TelemetryEvent e(L"my_event", L"App", L"2.5", L"Draw", L"french", L"umn-2");
  EXPECT_EQ(NameOf(e), L"my_event");
  EXPECT_EQ(ParamText(e, L"type"), L"unknown");
  EXPECT_EQ(ParamText(e, L"application_name"), L"App");
  EXPECT_EQ(ParamText(e, L"application_version"), L"2.5");
  EXPECT_EQ(ParamText(e, L"module"), L"Draw");
  EXPECT_EQ(ParamText(e, L"language"), L"french");
  EXPECT_EQ(ParamText(e, L"umn"), L"umn-2");
  EXPECT_NE(ParamText(e, L"engagement_time"), L"<none>");
}

TEST_F(NativeEventTest, FactoriesBuildTheFiveKinds) {
  struct Case {
    TelemetryEvent* (*make)(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                            const wchar_t*);
    const wchar_t* name;
    const wchar_t* type;
    const wchar_t* nameKey;
  };
  const Case cases[] = {
      {&TelemetryEvent::CreateStartCommandEvent, L"run_cmd", L"run_cmd", L"cmd_name"},
      {&TelemetryEvent::CreateCommandEvent, L"run_cmd", L"run_cmd", L"cmd_name"},
      {&TelemetryEvent::CreateStartMeasureTimeEvent, L"measure_time", L"measure_time", L"measure_time_name"},
      {&TelemetryEvent::CreateMeasureTimeEvent, L"measure_time", L"measure_time", L"measure_time_name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << (&c - cases));
    Event e(c.make(L"App", L"1.0", L"Op", L"Draw", L"german", L"umn-3"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(NameOf(*e), c.name);
    EXPECT_EQ(ParamText(*e, L"type"), c.type);
    EXPECT_EQ(ParamText(*e, c.nameKey), L"Op");
    EXPECT_EQ(ParamText(*e, L"language"), L"german");
  }
  // The module never becomes part of a launch event's name.
  Event launch(TelemetryEvent::CreateLaunchAppEvent(L"App", L"1.0", L"Draw", L"german", L"umn-3"));
  EXPECT_EQ(NameOf(*launch), L"launch_app");
  EXPECT_EQ(ParamText(*launch, L"type"), L"launch_app");
  EXPECT_EQ(ParamText(*launch, L"module"), L"Draw");
}

TEST_F(NativeEventTest, NullModuleAndLanguageLeaveTheirParametersOutInOrder) {
  // The parameter order is what the library receives, so read it there.
  const std::wstring app = UniqueAppName(L"EventOrder");
  TembrixAnalyticsManager manager(app.c_str(), L"1.0", 0, L"");
  TelemetryEvent* e = TelemetryEvent::CreateStartCommandEvent(app.c_str(), L"1.0", L"Open", nullptr, nullptr, L"u");
  EXPECT_EQ(NameOf(*e), L"run_cmd");
  manager.SendEvent(e);
  const auto delivered = DeliveredFor(app);
  ASSERT_EQ(delivered.size(), 1u);
  std::vector<std::wstring> keys;
  for (const auto& p : delivered[0].parameters) keys.push_back(p.first.Text());
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"type", L"application_name", L"application_version", L"umn",
                                             L"engagement_time", L"cmd_name"}));
  EXPECT_EQ(delivered[0].ongoingKey, tbx::ManagedString(L"run_cmd_Open"));
}

TEST_F(NativeEventTest, NullMachineIdentifierIsResolvedByTheEvent) {
  Event e(TelemetryEvent::CreateLaunchAppEvent(L"App", L"1.0", nullptr, nullptr, nullptr));
  const std::wstring umn = NamedAccountManager::ComputeUMN();
  ASSERT_FALSE(umn.empty());
  EXPECT_EQ(ParamText(*e, L"umn"), umn);
}

TEST_F(NativeEventTest, AssignmentSharesOneEvent) {
  Event original(TelemetryEvent::CreateCommandEvent(L"App", L"1.0", L"Open", L"Draw", L"", L"u"));
  TelemetryEvent copy;
  copy = *original;
  original->SetParam1(L"from original");
  copy.SetParam2(L"from copy");
  Buffer b;
  ASSERT_TRUE(copy.GetParam1(b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), L"from original");
  ASSERT_TRUE(original->GetParam2(b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), L"from copy");

  original.reset();  // the copy keeps the event alive
  ASSERT_TRUE(copy.GetParam1(b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), L"from original");

  TelemetryEvent& same = copy;
  copy = same;  // self-assignment keeps the event
  EXPECT_EQ(NameOf(copy), L"run_cmd");

  TelemetryEvent empty;
  copy = empty;  // and assigning an empty facade empties it
  EXPECT_FALSE(copy.GetParam1(b.data, Buffer::kSize));
}

TEST_F(NativeEventTest, SettersIgnoreNullArguments) {
  Event e(TelemetryEvent::CreateLaunchAppEvent(L"App", L"1.0", nullptr, nullptr, L"u"));
  e->SetParameter(nullptr, L"v");
  e->SetParameter(L"k", nullptr);
  e->SetParam3(nullptr);
  e->SetParameter(L"k", L"v");
  e->SetParam3(L"three");
  EXPECT_EQ(ParamText(*e, L"k"), L"v");
  Buffer b;
  ASSERT_TRUE(e->GetParam3(b.data, Buffer::kSize));
  EXPECT_EQ(b.Text(), L"three");
  EXPECT_EQ(ParamText(*e, L"param3"), L"three");
}

TEST_F(NativeEventTest, GettersFollowTheBufferRule) {
  Event e(TelemetryEvent::CreateCommandEvent(L"App", L"1.0", L"Open", nullptr, nullptr, L"u"));
  e->SetParameter(L"empty", L"");
  e->SetParam1(L"abc");

  // Null buffer, zero length, null name, absent or empty value: false and
  // the buffer untouched.
  Buffer b;
  EXPECT_FALSE(e->GetName(nullptr, 10));
  EXPECT_FALSE(e->GetName(b.data, 0));
  EXPECT_FALSE(e->GetParameter(nullptr, b.data, Buffer::kSize));
  EXPECT_FALSE(e->GetParameter(L"cmd_name", b.data, 0));
  EXPECT_FALSE(e->GetParameter(L"absent", b.data, Buffer::kSize));
  EXPECT_FALSE(e->GetParameter(L"empty", b.data, Buffer::kSize));
  EXPECT_FALSE(e->GetParam2(b.data, Buffer::kSize));
  EXPECT_TRUE(b.Untouched());

  // "run_cmd" is 7 characters: 8 fit with the terminator, 7 do not and
  // leave an empty string, never a part of the name.
  ASSERT_TRUE(e->GetName(b.data, 8));
  EXPECT_EQ(b.Text(), L"run_cmd");
  EXPECT_EQ(b.data[8], L'#');
  b.Fill();
  EXPECT_FALSE(e->GetName(b.data, 7));
  EXPECT_EQ(b.data[0], L'\0');
  EXPECT_EQ(b.data[1], L'#');

  b.Fill();
  EXPECT_FALSE(e->GetParam1(b.data, 3));
  EXPECT_EQ(b.data[0], L'\0');
  ASSERT_TRUE(e->GetParam1(b.data, 4));
  EXPECT_EQ(b.Text(), L"abc");
}

TEST(NativeBufferTest, AValueEndsAtItsFirstNul) {
  // A managed value may hold a NUL; a host reads the copy as a
  // zero-terminated string, so only the text before it counts.
  Buffer b;
  ASSERT_TRUE(tbx::analytics::CopyToBuffer(std::wstring(L"xy\0zzzz", 7), b.data, 3));
  EXPECT_EQ(b.Text(), L"xy");
  b.Fill();
  EXPECT_FALSE(tbx::analytics::CopyToBuffer(std::wstring(L"\0z", 2), b.data, Buffer::kSize));
  EXPECT_FALSE(tbx::analytics::CopyToBuffer(std::nullopt, b.data, Buffer::kSize));
  EXPECT_TRUE(b.Untouched());
}

TEST(NativeBufferTest, KeepingAsBufferedAgreesWithCopyingIntoABuffer) {
  // The create operations take their stamped values without a buffer; what
  // they keep must be exactly what a 256-character buffer would have held.
  constexpr unsigned kLength = 256;
  const tbx::ManagedString cases[] = {
      std::nullopt,
      std::wstring(),
      std::wstring(L"\0z", 2),
      std::wstring(L"xy\0zz", 5),
      std::wstring(L"plain"),
      std::wstring(kLength - 1, L'a'),
      std::wstring(kLength, L'b'),
      std::wstring(kLength - 1, L'c') + std::wstring(1, L'\0') + L"tail",
  };
  for (const tbx::ManagedString& value : cases) {
    Buffer b;
    const bool copied = tbx::analytics::CopyToBuffer(value, b.data, kLength);
    tbx::ManagedString kept = value;
    EXPECT_EQ(tbx::analytics::KeepAsBuffered(kept, kLength), copied) << (value ? value->size() : 0);
    if (copied) {
      EXPECT_EQ(kept, tbx::ManagedString(b.Text()));
    } else {
      EXPECT_EQ(kept, value);  // untouched
    }
  }
}

}  // namespace
}  // namespace Tembrix::Protection::Native
