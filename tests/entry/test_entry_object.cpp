// The native entry object: unique instances, recorded identity and
// specifics, the lazily built analytics manager, shared data holders, the
// resolver's lifetime, the 16-bit string forms and the data-collection
// answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TembrixAnalytics/TbTelemetryRecorder.h"
#include "TembrixAnalyticsManager.h"
#include "TembrixInfo.h"
#include "entry/ApplicationPrompts.h"
#include "entry/TembrixLicenseAssemblyResolver.h"
#include "entry/UniqueInstances.h"
#include "managed/TembrixAnalyticsManagerCs.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "prompts/CPrompts.h"
#include "tests/entry/EntryTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace Tembrix::Protection::Native {
namespace {

using Managed::TembrixAnalyticsManagerCs;
using tbx::test::DataOf;
using tbx::test::FreshName;

// Calls the native TembrixInfo and then reads what it recorded straight from its data holder
// through DataOf. Unique objects are registered in the global g_mapUniqueInstances, and analytics
// managers are found again by name in the managed cache, so tests that need an unused name take it
// from FreshName. The usual path is SetApplicationInfo or SetSpecificInfo, then GetAnalytics, and
// several tests show that the order of the first two matters. What depends on the first call in a
// process runs in a child process, and the registry cases each get an isolation of their own.
class EntryObjectTest : public tbx::test::IsolatedTest {};

// The managed manager cached under a name, as the entry object built it.
std::shared_ptr<TembrixAnalyticsManagerCs> CachedManager(const std::wstring& name) {
  // The language 99 is a probe. A name that is already cached keeps the values it was built with,
  // so reading back 3 or 0 shows what the entry object passed, while 99 would show that this very
  // call had built the manager.
  return TembrixAnalyticsManagerCs::GetAnalytics(name, std::nullopt, 99, std::nullopt);
}

TEST_F(EntryObjectTest, OneUniqueInstancePerExactName) {
  const std::wstring app = FreshName(L"App");
  TembrixInfo* first = TembrixInfo::GetUniqueInstance(app.c_str(), L"1.0");
  ASSERT_NE(first, nullptr);
  // The second call finds the registered object and ignores its version argument, which is why 1.0
  // is still recorded two lines below.
  EXPECT_EQ(TembrixInfo::GetUniqueInstance(app.c_str(), L"2.0"), first);
  EXPECT_EQ(DataOf(*first).m_strApplicationName, app);
  EXPECT_EQ(DataOf(*first).m_strApplicationVersion, L"1.0");
  std::wstring lower = app;
  // Changes nothing but the case of the first letter. A different object for this name shows that
  // the map key is compared case-sensitively.
  lower[0] = L'a';
  EXPECT_NE(TembrixInfo::GetUniqueInstance(lower.c_str(), L"1.0"), first);
  EXPECT_EQ(g_mapUniqueInstances.at(app), first);
}

TEST_F(EntryObjectTest, UniqueInstancesForNullEmptyAndVersionlessNames) {
  const std::size_t registered = g_mapUniqueInstances.size();
  // A null name is turned away before registration, so the size of the map must not move.
  EXPECT_EQ(TembrixInfo::GetUniqueInstance(nullptr, L"1.0"), nullptr);
  EXPECT_EQ(g_mapUniqueInstances.size(), registered);

  // An empty name, unlike a null one, is a usable key: it gets an object and a map entry, but no
  // analytics manager.
  TembrixInfo* unnamed = TembrixInfo::GetUniqueInstance(L"", L"1.0");
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(g_mapUniqueInstances.at(L""), unnamed);
  EXPECT_EQ(unnamed->GetAnalytics(), nullptr);

  const std::wstring app = FreshName(L"Versionless");
  // The map key and the recorded name part ways here. The object is registered under the requested
  // name, yet with a null version its identity is not recorded. The later call with 3.0 finds it
  // by key and does not fill the identity in either.
  TembrixInfo* versionless = TembrixInfo::GetUniqueInstance(app.c_str(), nullptr);
  ASSERT_NE(versionless, nullptr);
  EXPECT_EQ(DataOf(*versionless).m_strApplicationName, L"");  // SetApplicationInfo did nothing
  EXPECT_EQ(TembrixInfo::GetUniqueInstance(app.c_str(), L"3.0"), versionless);
  EXPECT_EQ(DataOf(*versionless).m_strApplicationName, L"");
}

// The manager is built once, from whatever specifics are recorded at that moment. Recording them
// first gives it language 3 and the table; naming the application first gives it language 0 and an
// empty table, and later specifics reach the recorded data but not the manager.
TEST_F(EntryObjectTest, TheManagerTakesWhatWasRecordedBeforeTheName) {
  const std::wstring early = FreshName(L"SpecificsFirst");
  TembrixInfo specificsFirst;
  specificsFirst.SetSpecificInfo(L"TembrixQuorvane", 3);
  specificsFirst.SetApplicationInfo(early.c_str(), L"5.0");
  ASSERT_NE(specificsFirst.GetAnalytics(), nullptr);
  EXPECT_EQ(CachedManager(early)->GetLanguageId(), 3);
  EXPECT_EQ(CachedManager(early)->GetTranslationsTable(), L"TembrixQuorvane");

  const std::wstring late = FreshName(L"NameFirst");
  TembrixInfo nameFirst;
  nameFirst.SetApplicationInfo(late.c_str(), L"5.0");
  // Kept so that the later comparisons can show that neither new specifics nor a new name replaces
  // a manager once it is built.
  TembrixAnalyticsManager* manager = nameFirst.GetAnalytics();
  nameFirst.SetSpecificInfo(L"TembrixQuorvane", 3);
  EXPECT_EQ(nameFirst.GetAnalytics(), manager);
  EXPECT_EQ(CachedManager(late)->GetLanguageId(), 0);
  EXPECT_EQ(CachedManager(late)->GetTranslationsTable(), L"");
  EXPECT_EQ(DataOf(nameFirst).m_nLanguage, 3);  // recorded all the same

  // Another name is recorded, the manager stays the first name's.
  const std::wstring renamed = FreshName(L"Renamed");
  nameFirst.SetApplicationInfo(renamed.c_str(), L"6.0");
  EXPECT_EQ(DataOf(nameFirst).m_strApplicationName, renamed);
  EXPECT_EQ(nameFirst.GetAnalytics(), manager);
}

// The two callers treat a failed build differently: SetApplicationInfo swallows the exception and
// leaves the pointer null, while GetAnalytics builds again and lets the exception out.
TEST_F(EntryObjectTest, AFailedBuildIsDroppedBySetApplicationInfoAndRetried) {
  const std::wstring app = FreshName(L"Failing");
  TembrixInfo info;
  Tembrix::Analytics::TbTelemetryRecorder::FailConstruction(true);
  info.SetApplicationInfo(app.c_str(), L"1.0");  // no exception
  EXPECT_EQ(DataOf(info).m_pAnalyticsManager, nullptr);
  EXPECT_ANY_THROW(info.GetAnalytics());
  // With the switch off, the same object succeeds at its next call, so an earlier failure is not
  // remembered.
  Tembrix::Analytics::TbTelemetryRecorder::FailConstruction(false);
  EXPECT_NE(info.GetAnalytics(), nullptr);
}

TEST_F(EntryObjectTest, SetSpecificInfoLoadsTheTokenTableWithTheRecordedVersion) {
  const std::wstring versionless = FreshName(L"EntryTableWithoutVersion");
  const std::wstring versioned = FreshName(L"EntryTableWithVersion");
  TembrixInfo info;
  info.SetSpecificInfo(nullptr, 4);  // records nothing
  EXPECT_EQ(DataOf(info).m_nLanguage, 0);
  EXPECT_FALSE(DataOf(info).m_bPromptsInitialized);

  info.SetSpecificInfo(versionless.c_str(), 4);
  EXPECT_TRUE(DataOf(info).m_bPromptsInitialized);
  EXPECT_EQ(DataOf(info).m_strTableName, versionless);
  EXPECT_EQ(DataOf(info).m_nLanguage, 4);
  TokenData token;
  // The token exists but is empty, because no version was recorded when this table was loaded. It
  // is found through instance 0 although the table was loaded with language 4.
  ASSERT_TRUE(CPrompts::GetPromptsInstance(0).GetToken(eSoftwareVersion, versionless, token));
  EXPECT_EQ(token.m_value, L"");

  info.SetApplicationInfo(FreshName(L"Versioned").c_str(), L"7.1");
  // Loads a second table although m_bPromptsInitialized is already true, so that flag does not
  // block later loads. This one runs after 7.1 was recorded and carries it.
  info.SetSpecificInfo(versioned.c_str(), 4);
  ASSERT_TRUE(CPrompts::GetPromptsInstance(0).GetToken(eSoftwareVersion, versioned, token));
  EXPECT_EQ(token.m_value, L"7.1");
  // Checks for presence alone. Which table is named here depends on the first load in the process,
  // which may belong to another test.
  EXPECT_TRUE(tbx::entry::LoadedApplicationPrompts().has_value());
}

// The first application to load a token table names the sign-in messages'
// table for the rest of the process.
TBX_TEST_CHILD(first_table_decides) {
  TembrixInfo first, second;
  first.SetSpecificInfo(L"TembrixQuorvane", 3);
  second.SetSpecificInfo(L"OtherTable", 5);
  const auto loaded = tbx::entry::LoadedApplicationPrompts();
  // The conditional operator binds more loosely than &&, so the whole chain decides: exit code 0
  // when the first table and language 3 survived the second call, otherwise 1.
  return loaded && loaded->tableName == L"TembrixQuorvane" && loaded->language == 3 ? 0 : 1;
}

TEST_F(EntryObjectTest, TheFirstLoadedTableNamesTheSignInTable) {
  // Needs a fresh process, since a test that ran earlier in this one may already have loaded a
  // table.
  EXPECT_EQ(tbx::test::RunChild("first_table_decides"), 0);
}

TEST_F(EntryObjectTest, CopiesAndAssignmentShareOneDataHolder) {
  TembrixInfo original;
  TembrixInfo copy(original);
  const std::wstring app = FreshName(L"Shared");
  copy.SetApplicationInfo(app.c_str(), L"1.0");
  EXPECT_EQ(DataOf(original).m_strApplicationName, app);
  EXPECT_EQ(original.GetAnalytics(), copy.GetAnalytics());

  TembrixInfo other;
  // Assignment points the object at the holder of the original instead of copying fields into its
  // own. This pointer lets the test look at the holder that was left behind.
  const TembrixInfoData* before = &DataOf(other);
  EXPECT_EQ(&(other = original), &other);
  EXPECT_EQ(&DataOf(other), &DataOf(original));
  EXPECT_EQ(before->m_strApplicationName, L"");  // left as it was
}

TEST_F(EntryObjectTest, DestroyingAnyEntryObjectRemovesTheResolver) {
  TembrixInfo original;
  EXPECT_TRUE(TembrixLicenseAssemblyResolver::IsRegistered());
  { TembrixInfo copy(original); }
  // Registration is not counted per object: the end of the short-lived copy removes the resolver
  // while the original still lives, and constructing another object registers it again.
  EXPECT_FALSE(TembrixLicenseAssemblyResolver::IsRegistered());
  TembrixInfo another;
  EXPECT_TRUE(TembrixLicenseAssemblyResolver::IsRegistered());
}

TEST_F(EntryObjectTest, SixteenBitFormsConvertTheirUnits) {
  // "Zürich" and U+1F600 as UTF-16 units.
  const unsigned short name[] = {'Z', 0xFC, 'r', 'i', 'c', 'h', ' ', 0xD83D, 0xDE00, 0};
  // No length is passed along with these arrays, so the closing 0 marks where the text ends.
  const unsigned short version[] = {'2', '.', '1', 0};
  const unsigned short table[] = {'T', 'a', 'b', 'l', 'e', 0x2122, 0};
  TembrixInfo info;
  // This form takes the language before the table, the reverse of the wide-string form.
  info.SetSpecificInfo(6, table);
  info.SetApplicationInfo(name, version, false);
  // The units 0xD83D and 0xDE00 are one character: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
  // Converting unit by unit would leave two halves where wchar_t has 32 bits.
  EXPECT_EQ(DataOf(info).m_strApplicationName, tbx::platform::FromUtf16(u"Z\u00FCrich \U0001F600"));
  EXPECT_EQ(DataOf(info).m_strApplicationVersion, L"2.1");
  EXPECT_EQ(DataOf(info).m_strTableName, L"Table\u2122");
  EXPECT_EQ(DataOf(info).m_nLanguage, 6);
  info.SetApplicationInfo(nullptr, version, true);  // ignored
  EXPECT_EQ(DataOf(info).m_strApplicationVersion, L"2.1");
}

TEST(DataCollectionTest, OnlyADwordZeroTurnsCollectionOff) {
  using namespace tbx::platform;
  struct Case {
    const char* what;
    // False leaves out the key itself, which is a different case from a key without the value.
    bool key;
    std::uint32_t type;
    std::vector<std::uint8_t> bytes;  // no value when the type is kRegNone
    bool enabled;
  };
  const Case cases[] = {
      {"no key", false, kRegNone, {}, true},
      {"no value", true, kRegNone, {}, true},
      {"DWORD 0", true, kRegDword, {0, 0, 0, 0}, false},
      {"DWORD 1", true, kRegDword, {1, 0, 0, 0}, true},
      {"DWORD 7", true, kRegDword, {7, 0, 0, 0}, true},
      {"QWORD 0", true, kRegQword, {0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"string 0", true, kRegSz, {'0', 0, 0, 0}, true},
      {"8 bytes of zeros as DWORD", true, kRegDword, {0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"4 binary zeros", true, kRegBinary, {0, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so that a key or value written by one case cannot answer for the
    // next.
    tbx::test::ScopedIsolation isolation;
    if (c.key) {
      RegistryKey key;
      ASSERT_EQ(key.Create(Hive::CurrentUser, TembrixInfo::GetRegistryPath(), kKeyAllAccess), kErrorSuccess);
      if (c.type != kRegNone) {
        // Type and size are passed independently, which makes the mismatched case possible: eight
        // zero bytes labelled DWORD do not count as a DWORD zero, and collection stays on.
        ASSERT_EQ(key.SetValue(TembrixInfo::GetDataCollectionRegistryKey(), c.type, c.bytes.data(),
                               static_cast<std::uint32_t>(c.bytes.size())),
                  kErrorSuccess);
      }
    }
    EXPECT_EQ(TembrixInfo().IsDataCollectionEnabled(), c.enabled) << c.what;
  }
}

}  // namespace
}  // namespace Tembrix::Protection::Native
