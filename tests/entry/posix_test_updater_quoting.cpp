// POSIX only: a path may hold quotation marks and spaces; the module path
// stays one argument and adds none.
#include <gtest/gtest.h>

#include "tests/entry/UpdaterTestSupport.h"

namespace Tembrix::Protection::Native {
namespace {

TEST(PosixUpdaterQuotingTest, AQuotedModulePathStaysOneArgument) {
  tbx::test::ScopedIsolation isolation;
  tbx::test::UpdaterEnvironment env;
  const std::wstring common = isolation.root().Sub({L"common"});
  const std::wstring record = isolation.root().Sub({L"tool-starts.txt"});
  env.Set(L"CommonProgramFiles", common);
  env.Set(L"TEMBRIX_TEST_UPDATER_RECORD", record);
  const std::wstring tool = tbx::test::InstallStandInTool(common);
  const std::wstring module =
      tbx::platform::JoinPath(common, {L"Tembrix", L"x\" -s \"Evil", L"TembrixInfo2.so"});
  ASSERT_EQ(tbx::test::RunChild("register_with_updater", {module, L"", L"", L""}), 0);
  const auto starts = tbx::test::WaitForToolStarts(record, 1);
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(starts[0].args.size(), 11u);
  EXPECT_EQ(starts[0].args[0], tool);
  EXPECT_EQ(starts[0].args[10], module);
}

}  // namespace
}  // namespace Tembrix::Protection::Native
