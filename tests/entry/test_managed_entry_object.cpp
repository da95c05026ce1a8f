// The managed entry object over its native one.
#include <gtest/gtest.h>

#include <cstdint>

#include "entry/UniqueInstances.h"
#include "managed/TembrixAnalyticsManagerCs.h"
#include "managed/TembrixInfo.h"
#include "platform/Registry.h"
#include "tests/entry/EntryTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace Tembrix::Protection::Managed {
namespace {

using tbx::test::DataOf;
using tbx::test::FreshName;

// Checks that the managed TembrixInfo passes its calls on to a native object and that missing
// strings are handled on the way. Results are read from the native data holder, from the managed
// analytics cache and from the registry. The native object may have built its manager before later
// specifics arrive, so the order of calls shows in what the cache returns.
class ManagedEntryObjectTest : public tbx::test::IsolatedTest {};

TEST_F(ManagedEntryObjectTest, UniqueInstancesAreNewWrappersOfOneNativeObject) {
  const std::wstring app = FreshName(L"ManagedApp");
  const auto first = TembrixInfo::GetUniqueInstance(app, std::wstring(L"1.0"));
  const auto second = TembrixInfo::GetUniqueInstance(app, std::wstring(L"2.0"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The wrappers differ, but the native object behind them is shared: specifics set through the
  // first one appear in the object registered under the name, whose version is still the 1.0 of
  // the first call.
  EXPECT_NE(first, second);
  first->SetSpecificInfo(std::wstring(L"TembrixQuorvane"), 4);
  const auto& data = DataOf(*Native::g_mapUniqueInstances.at(app));
  EXPECT_EQ(data.m_strApplicationVersion, L"1.0");
  EXPECT_EQ(data.m_strTableName, L"TembrixQuorvane");
  EXPECT_EQ(data.m_nLanguage, 4);
  EXPECT_EQ(TembrixInfo::GetUniqueInstance(std::nullopt, std::wstring(L"1.0")), nullptr);
}

TEST_F(ManagedEntryObjectTest, GetAnalyticsAsksTheCacheWithWhatIsRecordedNow) {
  const std::wstring app = FreshName(L"ManagedAnalytics");
  TembrixInfo info(app, std::wstring(L"3.2"));
  info.SetSpecificInfo(std::wstring(L"TembrixQuorvane"), 1);
  const auto managed = info.GetAnalytics();
  ASSERT_NE(managed, nullptr);
  // The name alone finds the cached manager; language 0 and the missing strings in this call do
  // not lead to another one.
  EXPECT_EQ(managed, TembrixAnalyticsManagerCs::GetAnalytics(app, std::nullopt, 0, std::nullopt));
  EXPECT_EQ(managed->GetApplicationVersion(), L"3.2");
  // The native object built its manager at construction, before the table
  // was recorded; the managed cache keeps that one under the name.
  EXPECT_EQ(managed->GetLanguageId(), 0);
}

TEST_F(ManagedEntryObjectTest, NullStringsRecordNothing) {
  TembrixInfo info(std::nullopt, std::wstring(L"1.0"));
  EXPECT_EQ(info.GetAnalytics(), nullptr);  // no name: the factory refuses
  info.SetSpecificInfo(std::nullopt, 5);
  // With a name and version present, a null table does not stand in the way of the manager.
  const auto wrapped = TembrixInfo::GetUniqueInstance(FreshName(L"NullTable"), std::wstring(L"1.0"));
  wrapped->SetSpecificInfo(std::nullopt, 5);
  EXPECT_NE(wrapped->GetAnalytics(), nullptr);
}

TEST_F(ManagedEntryObjectTest, RegistryTextsAndTheDataCollectionAnswer) {
  TembrixInfo info(FreshName(L"ManagedRegistry"), std::wstring(L"1.0"));
  EXPECT_EQ(info.GetRegistryPath(), L"Software\\Tembrix\\License Manager");
  EXPECT_EQ(info.GetDataCollectionRegistryKey(), L"DataCollection");
  EXPECT_TRUE(info.IsDataCollectionEnabled());
  tbx::platform::RegistryKey key;
  // Uses the texts the object itself returns, so the test also shows that the answer is read from
  // that key and value name.
  ASSERT_EQ(key.Create(tbx::platform::Hive::CurrentUser, *info.GetRegistryPath(), tbx::platform::kKeyAllAccess),
            tbx::platform::kErrorSuccess);
  const std::uint32_t off = 0;
  ASSERT_EQ(key.SetValue(*info.GetDataCollectionRegistryKey(), tbx::platform::kRegDword, &off, 4),
            tbx::platform::kErrorSuccess);
  // The same object said true before the value was written, so the registry is read again for each
  // answer and not remembered.
  EXPECT_FALSE(info.IsDataCollectionEnabled());
}

}  // namespace
}  // namespace Tembrix::Protection::Managed
