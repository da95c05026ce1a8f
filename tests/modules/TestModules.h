// Where the test modules and the stand-in updater tool of tests/modules are
// (<build>/tests/modules, beside the folder of the test executable).
#pragma once

#include <string>

#include "platform/ModuleLoading.h"
#include "platform/Paths.h"
#include "platform/Process.h"

namespace tbx::test {

inline std::wstring TestModulesFolder() {
  return platform::JoinPath(platform::ParentPath(platform::ParentPath(platform::CurrentExecutablePath())),
                            {L"modules"});
}

// <modules>/<folder parts...>/<name><module suffix>
inline std::wstring TestModule(std::initializer_list<std::wstring> folder, const std::wstring& name) {
  std::wstring path = TestModulesFolder();
  for (const std::wstring& part : folder) path = platform::JoinPath(path, {part});
  return platform::JoinPath(path, {name + platform::ModuleFileSuffix()});
}

inline std::wstring BesideRequester(const std::wstring& name) { return TestModule({L"beside-requester"}, name); }

inline std::wstring StandInUpdaterTool() {
  return platform::JoinPath(TestModulesFolder(), {L"updater", L"Tembrix.Updater.Cli.exe"});
}

}  // namespace tbx::test
