// The runtime layer's domain: modules loaded for real, the resolve event's
// order and removal, Load's usual place and its failures, assembly names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Module.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "runtime/AppDomain.h"
#include "runtime/AssemblyName.h"
#include "runtime/RuntimeExceptions.h"
#include "tests/modules/TestModules.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::runtime {
namespace {

using test::BesideRequester;

std::string ModuleNameOf(const Assembly& assembly) {
  using NameFunction = const char* (*)();
  void* found = assembly.FindExport("TbxTestModuleName");
  return found ? reinterpret_cast<NameFunction>(found)() : "";
}

// Handlers record who was asked; each answers with what its slot holds.
struct Handlers {
  static inline std::vector<std::string> calls;
  static inline std::vector<ResolveEventArgs> seen;
  static inline const void* sender = nullptr;
  static inline AssemblyRef answerB, answerC;
  static AssemblyRef A(const void* s, const ResolveEventArgs* args) {
    calls.push_back("A");
    seen.push_back(*args);
    sender = s;
    return nullptr;
  }
  static AssemblyRef B(const void*, const ResolveEventArgs*) {
    calls.push_back("B");
    return answerB;
  }
  static AssemblyRef C(const void*, const ResolveEventArgs*) {
    calls.push_back("C");
    return answerC;
  }
};

class AppDomainTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    Handlers::calls.clear();
    Handlers::seen.clear();
    Handlers::answerB = Handlers::answerC = nullptr;
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) {
      domain.RemoveAssemblyResolve(&Handlers::A);
      domain.RemoveAssemblyResolve(&Handlers::B);
      domain.RemoveAssemblyResolve(&Handlers::C);
    }
    platform::SetComponentModuleFileOverride(std::nullopt);
  }
  AppDomain& domain = AppDomain::CurrentDomain();
};

TEST_F(AppDomainTest, LoadFromLoadsTheModuleOnceAndListsIt) {
  const std::wstring path = BesideRequester(L"moltravo.net");
  const AssemblyRef first = domain.LoadFrom(path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->SimpleName(), L"moltravo.net");
  EXPECT_EQ(first->Location(), path);
  EXPECT_EQ(first->TargetFramework(), std::nullopt);
  EXPECT_EQ(ModuleNameOf(*first), "moltravo.net");  // really loaded: its code runs

  EXPECT_EQ(domain.LoadFrom(path), first);
  const auto all = domain.GetAssemblies();
  EXPECT_EQ(std::count(all.begin(), all.end(), first), 1);

  const AssemblyRef web = domain.LoadFrom(BesideRequester(L"TembrixWeb"));
  EXPECT_EQ(web->TargetFramework(), L".NETFramework,Version=4.8");
  EXPECT_EQ(ModuleNameOf(*web), "TembrixWeb");
}

TEST_F(AppDomainTest, LoadFromFailsClearlyForMissingAndBrokenFiles) {
  EXPECT_THROW(domain.LoadFrom(BesideRequester(L"NoSuchLibrary")), FileNotFoundException);
  EXPECT_THROW(domain.LoadFrom(test::TestModulesFolder()), FileNotFoundException);
  EXPECT_THROW(domain.LoadFrom(L""), FileNotFoundException);
  const std::wstring broken = BesideRequester(L"Brisquel");
  try {
    domain.LoadFrom(broken);
    ADD_FAILURE() << "a file that is no module loaded";
  } catch (const BadImageFormatException& failure) {
    EXPECT_NE(failure.Message().find(broken), std::wstring::npos);
  }
}

TEST_F(AppDomainTest, ResolveHandlersAnswerInOrderUntilOneAnswers) {
  const AssemblyRef b = std::make_shared<Assembly>(L"B", std::nullopt, std::nullopt);
  const AssemblyRef c = std::make_shared<Assembly>(L"C", std::nullopt, std::nullopt);
  Handlers::answerB = b;
  Handlers::answerC = c;
  const AssemblyRef requester = std::make_shared<Assembly>(L"Requester", std::nullopt, std::nullopt);
  EXPECT_EQ(domain.OnAssemblyResolve(L"Some.Lib", requester), nullptr);  // nobody listens

  domain.AddAssemblyResolve(&Handlers::A);
  domain.AddAssemblyResolve(&Handlers::B);
  domain.AddAssemblyResolve(&Handlers::C);
  EXPECT_EQ(domain.OnAssemblyResolve(L"Some.Lib", requester), b);
  EXPECT_EQ(Handlers::calls, (std::vector<std::string>{"A", "B"}));
  ASSERT_EQ(Handlers::seen.size(), 1u);
  EXPECT_EQ(Handlers::seen[0].Name(), L"Some.Lib");
  EXPECT_EQ(Handlers::seen[0].RequestingAssembly(), requester);
  EXPECT_EQ(Handlers::sender, &domain);

  domain.RemoveAssemblyResolve(&Handlers::B);
  Handlers::calls.clear();
  EXPECT_EQ(domain.OnAssemblyResolve(L"Some.Lib", nullptr), c);
  EXPECT_EQ(Handlers::calls, (std::vector<std::string>{"A", "C"}));

  // Added twice, removed once: still called once per request.
  domain.AddAssemblyResolve(&Handlers::A);
  domain.RemoveAssemblyResolve(&Handlers::A);
  Handlers::calls.clear();
  domain.OnAssemblyResolve(L"Some.Lib", nullptr);
  EXPECT_EQ(Handlers::calls, (std::vector<std::string>{"A", "C"}));
  domain.RemoveAssemblyResolve(&Handlers::B);  // not added: nothing happens
}

TEST_F(AppDomainTest, LoadLooksBesideTheHostThenAsksTheHandlers) {
  domain.AddAssemblyResolve(&Handlers::A);
  const AssemblyRef local = domain.Load(L"HostLocalLibrary, Version=1.0.0.0, Culture=neutral");
  EXPECT_EQ(local->Location(),
            platform::JoinPath(platform::ParentPath(platform::CurrentExecutablePath()),
                               {L"HostLocalLibrary" + platform::ModuleFileSuffix()}));
  EXPECT_TRUE(Handlers::calls.empty());

  const AssemblyRef requester = domain.LoadFrom(BesideRequester(L"TembrixWeb"));
  try {
    domain.Load(L"Unknown.Library, Version=2.0.0.0", requester);
    ADD_FAILURE() << "an assembly nobody has was loaded";
  } catch (const FileNotFoundException& failure) {
    EXPECT_NE(failure.Message().find(L"'Unknown.Library, Version=2.0.0.0'"), std::wstring::npos);
  }
  ASSERT_EQ(Handlers::seen.size(), 1u);
  EXPECT_EQ(Handlers::seen[0].Name(), L"Unknown.Library, Version=2.0.0.0");
  EXPECT_EQ(Handlers::seen[0].RequestingAssembly(), requester);

  Handlers::answerB = requester;
  domain.AddAssemblyResolve(&Handlers::B);
  EXPECT_EQ(domain.Load(L"Unknown.Library"), requester);
  EXPECT_THROW(domain.Load(L"no/such"), FileLoadException);
}

TEST_F(AppDomainTest, TheComponentsOwnAssemblyComesFirst) {
  const std::wstring web = BesideRequester(L"TembrixWeb");
  platform::SetComponentModuleFileOverride(web);
  const AssemblyRef component = AppDomain::ComponentAssembly();
  EXPECT_EQ(component->SimpleName(), L"TembrixWeb");
  EXPECT_EQ(component->Location(), web);
  EXPECT_EQ(component->TargetFramework(), L".NETFramework,Version=4.8");
  EXPECT_EQ(domain.GetAssemblies().front()->Location(), web);
}

TEST(AssemblyNameTest, SimpleNames) {
  const std::pair<const wchar_t*, const wchar_t*> valid[] = {
      {L"moltravo.net", L"moltravo.net"},
      {L"moltravo.net, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", L"moltravo.net"},
      {L"  Microsoft.Identity.Client ,Version=4.61.3.0", L"Microsoft.Identity.Client"},
  };
  for (const auto& [text, simple] : valid) EXPECT_EQ(SimpleNameOf(std::wstring(text)), simple) << text;

  const wchar_t* invalid[] = {L"", L"   ", L", Version=1.0", L"name, Version", L"name,", L"a/b",
                              L"..\\..\\x", L"c:x", L"tab\there"};
  for (const wchar_t* text : invalid) EXPECT_THROW(SimpleNameOf(std::wstring(text)), FileLoadException) << text;
  EXPECT_THROW(SimpleNameOf(std::nullopt), FileLoadException);
}

}  // namespace
}  // namespace tbx::runtime
