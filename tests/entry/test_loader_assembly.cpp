// The about box's assembly loader: any library from the "Tembrix" folder of
// the 32-bit common program files, reported on the debugger output.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "entry/CLoaderAssembly.h"
#include "platform/DebugOutput.h"
#include "platform/Files.h"
#include "platform/KnownFolders.h"
#include "platform/ModuleLoading.h"
#include "platform/Text.h"
#include "runtime/AppDomain.h"
#include "runtime/RuntimeExceptions.h"
#include "tests/modules/TestModules.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::entry {
namespace {

using platform::KnownFolder;
using runtime::AppDomain;
using runtime::AssemblyRef;

// Asks the current AppDomain to resolve assembly names and checks both the answer and the lines
// sent to the debugger output. SetUp installs the handler through CLoaderAssembly::Init and
// collects the output in the fixture, and Resolve stands for a runtime request. Each test then
// decides what the common program files folder holds: a loadable module, a broken one, or no known
// folder at all.
class LoaderAssemblyTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    // Installed once for the process, however often asked.
    CLoaderAssembly::Init();
    CLoaderAssembly::Init();
    platform::SetDebugOutputCapture([this](std::string_view text) { output.emplace_back(text); });
  }
  static AssemblyRef Resolve(const wchar_t* name) {
    return AppDomain::CurrentDomain().OnAssemblyResolve(std::wstring(name), nullptr);
  }
  std::vector<std::string> output;
};

TEST_F(LoaderAssemblyTest, LoadsAnyLibraryOfTheCommonTembrixFolder) {
  // The override names the parent folder; the handler itself adds "Tembrix" below it, as the
  // expected path shows.
  platform::SetKnownFolderOverride(KnownFolder::CommonProgramFilesX86, test::TestModulesFolder() +
                                                                           platform::PathSeparator() + L"common-x86");
  const std::wstring expected = test::TestModule({L"common-x86", L"Tembrix"}, L"TembrixAboutParts");
  // The version is not part of the file name: the simple name in front of the comma picks the
  // file.
  const AssemblyRef loaded = Resolve(L"TembrixAboutParts, Version=3.1.0.0");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Location(), expected);
  EXPECT_EQ(output, (std::vector<std::string>{"resolve and load assembly: " + platform::ToUtf8(expected) + "\n"}));

  output.clear();
  // A file that does not exist is no failed load, so it gives null without a report.
  EXPECT_EQ(Resolve(L"NotThere"), nullptr);
  EXPECT_TRUE(output.empty());
}

TEST_F(LoaderAssemblyTest, AFailedLoadIsReportedAndAnswersNull) {
  const std::wstring folder = platform::JoinPath(isolation_.CommonProgramFilesX86(), {L"Tembrix"});
  ASSERT_TRUE(platform::CreateDirectories(folder));
  const std::wstring broken = platform::JoinPath(folder, {L"Broken" + platform::ModuleFileSuffix()});
  // The file must exist for a load to be tried at all; its content then makes that load fail.
  ASSERT_TRUE(platform::WriteFileAtomically(broken, "not a module"));

  EXPECT_EQ(Resolve(L"Broken"), nullptr);
  ASSERT_EQ(output.size(), 1u);
  const std::string prefix = "failed load assembly: " + platform::ToUtf8(broken) + "\n\t-> ";
  // Compares the fixed start only, because the text after the arrow is the message of the failure
  // itself.
  EXPECT_EQ(output[0].substr(0, prefix.size()), prefix);
  EXPECT_GT(output[0].size(), prefix.size());   // the failure's message
  EXPECT_NE(output[0].back(), '\n');            // and no line feed after it
}

TEST_F(LoaderAssemblyTest, WithoutTheFolderEveryNameGetsNull) {
  platform::SetKnownFolderOverride(KnownFolder::CommonProgramFilesX86, std::nullopt);
  EXPECT_EQ(Resolve(L"TembrixAboutParts"), nullptr);
  EXPECT_EQ(Resolve(L"bad/name"), nullptr);  // nothing is even parsed
  EXPECT_TRUE(output.empty());
}

TEST_F(LoaderAssemblyTest, AnUnparsableNameFailsTheLoadThatAsked) {
  // Here the folder is known, so the name does get parsed, and the exception reaches the caller
  // instead of turning into null.
  EXPECT_THROW(Resolve(L"bad/name"), runtime::FileLoadException);
}

}  // namespace
}  // namespace tbx::entry
