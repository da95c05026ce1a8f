// The updater registration tests' second processes: each child is a fresh
// process (the registration is attempted once per process) whose component
// module path is the one the test gives; the stand-in tool of tests/modules
// appends what it was started with to a record file.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "tests/modules/TestModules.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::test {

// One start of the stand-in tool: its arguments, program first, and on
// Windows the whole command line.
struct ToolStart {
  std::vector<std::wstring> args;
  std::wstring commandLine;
};

// The environment variables the registration reads, set for one test (and
// inherited by its children), put back afterwards.
class UpdaterEnvironment {
 public:
  UpdaterEnvironment() {
    for (const wchar_t* name : kNames) saved_.emplace_back(name, platform::GetEnvironmentValue(name));
    for (const wchar_t* name : kNames) platform::SetEnvironmentValue(name, std::nullopt);
  }
  ~UpdaterEnvironment() {
    for (const auto& [name, value] : saved_) platform::SetEnvironmentValue(name, value);
  }
  UpdaterEnvironment(const UpdaterEnvironment&) = delete;
  UpdaterEnvironment& operator=(const UpdaterEnvironment&) = delete;
  void Set(const wchar_t* name, const std::optional<std::wstring>& value) { platform::SetEnvironmentValue(name, value); }

 private:
  static constexpr const wchar_t* kNames[] = {L"CommonProgramW6432", L"CommonProgramFiles", L"CommonProgramFiles(x86)",
                                              L"TEMBRIX_TEST_UPDATER_RECORD"};
  std::vector<std::pair<std::wstring, std::optional<std::wstring>>> saved_;
};

// Puts the stand-in tool at <commonFolder>/Tembrix/Updater/cli.
inline std::wstring InstallStandInTool(const std::wstring& commonFolder) {
  const std::wstring folder = platform::JoinPath(commonFolder, {L"Tembrix", L"Updater", L"cli"});
  EXPECT_TRUE(platform::CreateDirectories(folder));
  const std::wstring tool = platform::JoinPath(folder, {L"Tembrix.Updater.Cli.exe"});
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::copy_file(fs::path(StandInUpdaterTool()), fs::path(tool), fs::copy_options::overwrite_existing, ec);
  EXPECT_FALSE(ec) << ec.message();
  fs::permissions(fs::path(tool), fs::perms::owner_exec, fs::perm_options::add, ec);
  return tool;
}

inline std::vector<ToolStart> ReadToolStarts(const std::wstring& record) {
  std::vector<ToolStart> starts;
  const std::string text = platform::ReadWholeFile(record).value_or("");
  ToolStart current;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) break;  // a start still being written
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == ".") {
      starts.push_back(current);
      current = ToolStart{};
    } else if (line.rfind("raw:", 0) == 0) {
      current.commandLine = platform::FromUtf8(line.substr(4));
    } else {
      current.args.push_back(platform::FromUtf8(line));
    }
  }
  return starts;
}

// Waits (up to 30 s) until the record holds `count` starts.
inline std::vector<ToolStart> WaitForToolStarts(const std::wstring& record, std::size_t count) {
  std::vector<ToolStart> starts;
  for (int i = 0; i < 600; ++i) {
    starts = ReadToolStarts(record);
    if (starts.size() >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return starts;
}

}  // namespace tbx::test
