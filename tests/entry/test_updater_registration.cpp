// Updater registration: which module paths count as installed, where the
// tool is looked for, and, in fresh child processes, what the stand-in
// tool is started with and that a process makes one attempt only.
#include <gtest/gtest.h>

#include "entry/UpdaterRegistration.h"
#include "platform/HiddenCommand.h"
#include "platform/Module.h"
#include "tests/entry/UpdaterTestSupport.h"

namespace Tembrix::Protection::Native {
namespace {

using tbx::platform::JoinPath;
using tbx::test::ToolStart;

// args: module path; optionally the tool to install before a second
// attempt (source, destination); the tool to start afterwards with the
// single argument "marker", so the parent knows when everything before it
// has been started.
TBX_TEST_CHILD(register_with_updater) {
  if (args.size() != 4) return 90;
  tbx::platform::SetComponentModuleFileOverride(args[0]);
  UpdaterRegistration::RegisterWithUpdater();
  if (!args[1].empty()) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(args[2]).parent_path(), ec);
    std::filesystem::copy_file(std::filesystem::path(args[1]), std::filesystem::path(args[2]), ec);
    if (ec) return 91;
    UpdaterRegistration::RegisterWithUpdater();
  }
  if (!args[3].empty() && !tbx::platform::StartHiddenCommand({{args[3], true}, {L"marker", false}})) return 92;
  return 0;
}

class UpdaterRegistrationTest : public tbx::test::IsolatedTest {
 protected:
  UpdaterRegistrationTest()
      : common64(isolation_.root().Sub({L"Common Files"})),
        common32(isolation_.root().Sub({L"Common Files (x86)"})),
        record(isolation_.root().Sub({L"tool-starts.txt"})) {
    env.Set(L"CommonProgramW6432", common64);
    env.Set(L"CommonProgramFiles", common64);
    env.Set(L"CommonProgramFiles(x86)", common32);
    env.Set(L"TEMBRIX_TEST_UPDATER_RECORD", record);
  }
  int RunChild(const std::wstring& module, const std::wstring& installFrom = L"",
               const std::wstring& installTo = L"", const std::wstring& marker = L"") {
    return tbx::test::RunChild("register_with_updater", {module, installFrom, installTo, marker});
  }
  // Starts after the child's marker: none but the marker may be recorded.
  std::vector<ToolStart> StartsBeforeMarker(const std::wstring& markerTool) {
    std::vector<ToolStart> starts = tbx::test::WaitForToolStarts(record, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a late registration would show now
    starts = tbx::test::ReadToolStarts(record);
    if (starts.empty()) {
      ADD_FAILURE() << "the marker never started";
      return starts;
    }
    EXPECT_EQ(starts.back().args, (std::vector<std::wstring>{markerTool, L"marker"}));
    starts.pop_back();
    return starts;
  }

  tbx::test::UpdaterEnvironment env;
  std::wstring common64, common32, record;
};

TEST_F(UpdaterRegistrationTest, InstalledComponentsAreBelowATembrixCommonFilesFolder) {
  const wchar_t sep = tbx::platform::PathSeparator();
  env.Set(L"CommonProgramW6432", std::nullopt);
  env.Set(L"CommonProgramFiles", std::wstring(L"") + sep + L"cf" + sep);  // ends with a separator
  env.Set(L"CommonProgramFiles(x86)", std::wstring(L"") + sep + L"cf32");
  auto path = [sep](std::initializer_list<const wchar_t*> parts) {
    std::wstring p;
    for (const wchar_t* part : parts) p += sep + std::wstring(part);
    return p;
  };
  const std::pair<std::wstring, bool> cases[] = {
      {path({L"cf", L"Tembrix", L"TembrixInfo2.dll"}), true},
      {path({L"cf", L"Tembrix", L"License", L"x", L"TembrixInfo2.dll"}), true},  // any depth
      {path({L"CF", L"TEMBRIX", L"TembrixInfo2.dll"}), true},                   // other capitals
      {path({L"cf32", L"Tembrix", L"TembrixInfo2.dll"}), true},
      {path({L"cf", L"TembrixOther", L"TembrixInfo2.dll"}), false},
      {path({L"cf", L"TembrixInfo2.dll"}), false},
      {path({L"cf32x", L"Tembrix", L"TembrixInfo2.dll"}), false},
      {path({L"elsewhere", L"Tembrix", L"TembrixInfo2.dll"}), false},
      {path({L"cf", L"Tembrix"}), false},  // the folder itself is not below it
  };
  for (const auto& [module, installed] : cases)
    EXPECT_EQ(UpdaterRegistration::IsUnderTembrixCommonFiles(module), installed) << module;

  env.Set(L"CommonProgramFiles", std::wstring());  // empty: skipped
  EXPECT_FALSE(UpdaterRegistration::IsUnderTembrixCommonFiles(path({L"Tembrix", L"TembrixInfo2.dll"})));
}

TEST_F(UpdaterRegistrationTest, TheToolIsLookedForUnderThe64BitCommonFiles) {
  env.Set(L"CommonProgramW6432", std::wstring(L"w6432"));
  env.Set(L"CommonProgramFiles", std::wstring(L"files"));
  EXPECT_EQ(UpdaterRegistration::GetX64CommonFilesPath(), L"w6432");
  env.Set(L"CommonProgramW6432", std::wstring());
  EXPECT_EQ(UpdaterRegistration::GetX64CommonFilesPath(), L"files");
  env.Set(L"CommonProgramW6432", std::nullopt);
  EXPECT_EQ(UpdaterRegistration::GetX64CommonFilesPath(), L"files");
  env.Set(L"CommonProgramFiles", std::nullopt);
  EXPECT_EQ(UpdaterRegistration::GetX64CommonFilesPath(), L"");
  EXPECT_EQ(UpdaterRegistration::GetEnvVar(nullptr), L"");
  EXPECT_TRUE(UpdaterRegistration::StartsWithCaseInsensitive(L"ABCdef", L"abc"));
  EXPECT_FALSE(UpdaterRegistration::StartsWithCaseInsensitive(L"ab", L"abc"));
}

TEST_F(UpdaterRegistrationTest, StartsTheToolWithTheElevenPieces) {
  // The component in the 32-bit folder; the tool under the 64-bit one. The
  // second module path is longer than 260 characters and goes whole.
  const std::wstring tool = tbx::test::InstallStandInTool(common64);
  const std::wstring modules[] = {
      JoinPath(common32, {L"Tembrix", L"License Manager", L"TembrixInfo2.dll"}),
      JoinPath(common32, {L"Tembrix", std::wstring(280, L'd'), L"TembrixInfo2.dll"}),
  };
  for (const std::wstring& module : modules) {
    tbx::platform::DeleteFileAt(record);
    ASSERT_EQ(RunChild(module), 0);
    const std::vector<ToolStart> starts = tbx::test::WaitForToolStarts(record, 1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].args, (std::vector<std::wstring>{tool, L"register", L"-c", L"-n", L"Tembrix License", L"-v",
                                                          L"1.0.0.0", L"-s", L"Latest", L"-a", module}));
    if (!starts[0].commandLine.empty()) {  // Windows: the command line itself
      EXPECT_EQ(starts[0].commandLine, L"\"" + tool + L"\" register -c -n \"Tembrix License\" -v \"1.0.0.0\" -s "
                                                      L"\"Latest\" -a \"" + module + L"\"");
    }
  }
}

TEST_F(UpdaterRegistrationTest, AProcessMakesOneAttemptEvenWhenItFoundNoTool) {
  const std::wstring installed = JoinPath(common64, {L"Tembrix", L"Updater", L"cli", L"Tembrix.Updater.Cli.exe"});
  const std::wstring marker = tbx::test::StandInUpdaterTool();
  ASSERT_EQ(RunChild(JoinPath(common64, {L"Tembrix", L"TembrixInfo2.dll"}), marker, installed, marker), 0);
  ASSERT_TRUE(tbx::platform::FileExists(installed));  // there for the second call
  EXPECT_TRUE(StartsBeforeMarker(marker).empty());
}

TEST_F(UpdaterRegistrationTest, AComponentOutsideTheFoldersStartsNothing) {
  tbx::test::InstallStandInTool(common64);
  const std::wstring marker = tbx::test::StandInUpdaterTool();
  ASSERT_EQ(RunChild(isolation_.root().Sub({L"Program", L"Tembrix", L"TembrixInfo2.dll"}), L"", L"", marker), 0);
  EXPECT_TRUE(StartsBeforeMarker(marker).empty());
}

}  // namespace
}  // namespace Tembrix::Protection::Native
