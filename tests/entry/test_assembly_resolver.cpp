// The module assembly resolver, answering real requests of the current
// domain with modules built for the tests (tests/modules), and the
// target-framework folder names.
#include <gtest/gtest.h>

#include "entry/TargetFrameworkName.h"
#include "entry/TembrixLicenseAssemblyResolver.h"
#include "platform/KnownFolders.h"
#include "platform/Module.h"
#include "platform/Paths.h"
#include "runtime/AppDomain.h"
#include "runtime/RuntimeExceptions.h"
#include "tests/modules/TestModules.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::entry {
namespace {

using runtime::AppDomain;
using runtime::Assembly;
using runtime::AssemblyRef;
using test::BesideRequester;
using test::TestModule;

class AssemblyResolverTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    // Without its folder the about box's loader (installed for the rest of
    // the process once a test asked for it) answers nothing.
    platform::SetKnownFolderOverride(platform::KnownFolder::CommonProgramFilesX86, std::nullopt);
    TembrixLicenseAssemblyResolver::UnregisterResolver();
    ASSERT_TRUE(TembrixLicenseAssemblyResolver::RegisterResolver());
  }
  void TearDown() override {
    TembrixLicenseAssemblyResolver::UnregisterResolver();
    platform::SetComponentModuleFileOverride(std::nullopt);
  }
  static AssemblyRef Loaded(const std::wstring& name) { return domain().LoadFrom(BesideRequester(name)); }
  static ManagedString Resolved(const wchar_t* name, const AssemblyRef& requester) {
    const AssemblyRef answer = domain().OnAssemblyResolve(std::wstring(name), requester);
    return answer ? answer->Location() : std::nullopt;
  }
  static AppDomain& domain() { return AppDomain::CurrentDomain(); }
};

TEST(AssemblyResolverRegistrationTest, OneFlagNotACount) {
  test::ScopedIsolation isolation;
  platform::SetKnownFolderOverride(platform::KnownFolder::CommonProgramFilesX86, std::nullopt);
  TembrixLicenseAssemblyResolver::UnregisterResolver();
  EXPECT_FALSE(TembrixLicenseAssemblyResolver::IsRegistered());
  EXPECT_FALSE(TembrixLicenseAssemblyResolver::UnregisterResolver());
  EXPECT_TRUE(TembrixLicenseAssemblyResolver::RegisterResolver());
  EXPECT_FALSE(TembrixLicenseAssemblyResolver::RegisterResolver());
  EXPECT_TRUE(TembrixLicenseAssemblyResolver::IsRegistered());
  EXPECT_TRUE(TembrixLicenseAssemblyResolver::UnregisterResolver());
  EXPECT_FALSE(TembrixLicenseAssemblyResolver::IsRegistered());

  // Unregistered, the handler no longer answers.
  const AssemblyRef requester = AppDomain::CurrentDomain().LoadFrom(BesideRequester(L"TembrixWeb"));
  EXPECT_EQ(AppDomain::CurrentDomain().OnAssemblyResolve(std::wstring(L"moltravo.net"), requester), nullptr);
}

TEST_F(AssemblyResolverTest, SiblingsComeFromTheRequestersFolder) {
  const AssemblyRef requester = Loaded(L"TembrixWeb");
  EXPECT_EQ(Resolved(L"moltravo.net", requester), BesideRequester(L"moltravo.net"));
  EXPECT_EQ(Resolved(L"moltravo.net, Version=1.2.0.0, Culture=neutral, PublicKeyToken=null", requester),
            BesideRequester(L"moltravo.net"));
  EXPECT_EQ(Resolved(L"Moltravo.net", requester), std::nullopt);  // names compare exactly
  EXPECT_EQ(Resolved(L"TembrixAnalytics", requester), std::nullopt);  // no such file
  EXPECT_EQ(Resolved(L"OtherWeb", requester), std::nullopt);  // not a sibling
  EXPECT_EQ(Resolved(L"bad/name", requester), std::nullopt);
  EXPECT_EQ(Resolved(L", Version=1.0", requester), std::nullopt);
}

TEST_F(AssemblyResolverTest, AFileThatFailsToLoadFailsTheLoadThatAsked) {
  EXPECT_THROW(Resolved(L"Brisquel", Loaded(L"TembrixWeb")), runtime::BadImageFormatException);
}

TEST_F(AssemblyResolverTest, IdentityLibrariesComeFromTheRequestersFrameworkFolder) {
  EXPECT_EQ(Resolved(L"Microsoft.Identity.Client", Loaded(L"TembrixWeb")),
            TestModule({L"beside-requester", L"net48"}, L"Microsoft.Identity.Client"));
  EXPECT_EQ(Resolved(L"Microsoft.Identity.Abstractions, Version=8.0.0.0", Loaded(L"TembrixCore")),
            TestModule({L"beside-requester", L"net8.0-windows"}, L"Microsoft.Identity.Abstractions"));
  // A requester whose name does not begin with "Tembrix", one without a
  // target framework, and one the domain has not loaded get nothing.
  EXPECT_EQ(Resolved(L"Microsoft.Identity.Client", Loaded(L"OtherWeb")), std::nullopt);
  EXPECT_EQ(Resolved(L"Microsoft.Identity.Client", Loaded(L"TembrixPlain")), std::nullopt);
  const auto unloaded = std::make_shared<Assembly>(L"TembrixUnloaded", BesideRequester(L"TembrixUnloaded"),
                                                   std::wstring(L".NETFramework,Version=4.8"));
  EXPECT_EQ(Resolved(L"Microsoft.Identity.Client", unloaded), std::nullopt);
  EXPECT_EQ(Resolved(L"Microsoft.Identity.Client", Loaded(L"moltravo.net")), std::nullopt);
}

TEST_F(AssemblyResolverTest, WithoutRequesterLocationTheComponentsFolderServes) {
  platform::SetComponentModuleFileOverride(BesideRequester(L"TembrixWeb"));
  EXPECT_EQ(Resolved(L"moltravo.net", nullptr), BesideRequester(L"moltravo.net"));
  const auto nowhere = std::make_shared<Assembly>(L"Dynamic", std::nullopt, std::nullopt);
  EXPECT_EQ(Resolved(L"moltravo.net", nowhere), BesideRequester(L"moltravo.net"));
  // The component (built for .NET Framework 4.8) finds its identity
  // libraries in net48 beside it.
  EXPECT_EQ(Resolved(L"Microsoft.Identity.Client", nullptr),
            TestModule({L"beside-requester", L"net48"}, L"Microsoft.Identity.Client"));

  const auto folderless = std::make_shared<Assembly>(L"TembrixWeb", std::wstring(L"TembrixWeb.dll"), std::nullopt);
  EXPECT_EQ(Resolved(L"moltravo.net", folderless), std::nullopt);
  const auto empty = std::make_shared<Assembly>(L"Empty", std::wstring(), std::nullopt);
  EXPECT_EQ(Resolved(L"moltravo.net", empty), std::nullopt);
}

TEST(TargetFrameworkFolderNameTest, Texts) {
  const std::pair<ManagedString, ManagedString> cases[] = {
      {std::wstring(L".NETFramework,Version=4.8"), std::wstring(L"net48")},
      {std::wstring(L".NETFramework,Version=v4.7.2"), std::wstring(L"net472")},
      {std::wstring(L".NETCoreApp,Version=v8.0"), std::wstring(L"net8.0-windows")},
      // Whole version components, as the framework's own folders are named.
      {std::wstring(L".NETCoreApp,Version=v10.0"), std::wstring(L"net10.0-windows")},
      {std::wstring(L".NETStandard"), std::wstring(L"net-windows")},
      {std::wstring(L"   "), std::nullopt},
      {std::wstring(), std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& [text, folder] : cases) EXPECT_EQ(TargetFrameworkFolderName(text), folder) << text.value_or(L"(null)");
}

}  // namespace
}  // namespace tbx::entry
