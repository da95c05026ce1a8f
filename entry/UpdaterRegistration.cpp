#include "entry/UpdaterRegistration.h"

#include <vector>

#include "foundation/StringHelper.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/HiddenCommand.h"
#include "platform/Module.h"
#include "platform/Paths.h"

namespace Tembrix::Protection::Native {

std::atomic<bool> UpdaterRegistration::s_bRegistered{false};

namespace {

constexpr const wchar_t* kCommonFilesVariables[] = {L"CommonProgramW6432", L"CommonProgramFiles",
                                                    L"CommonProgramFiles(x86)"};

std::wstring Joined(std::wstring folder, std::initializer_list<const wchar_t*> parts) {
  for (const wchar_t* part : parts) {
    folder.push_back(tbx::platform::PathSeparator());
    folder += part;
  }
  return folder;
}

}  // namespace

void UpdaterRegistration::RegisterWithUpdater() {
  if (s_bRegistered.exchange(true)) return;
  try {
    Attempt();
  } catch (...) {
    // Registration is a courtesy to the updater; nothing depends on it.
  }
}

void UpdaterRegistration::Attempt() {
  const std::wstring modulePath = GetCurrentModulePath();
  if (modulePath.empty() || !IsUnderTembrixCommonFiles(modulePath)) return;
  const std::wstring commonFolder = GetX64CommonFilesPath();
  if (commonFolder.empty()) return;
  const std::wstring tool = Joined(commonFolder, {L"Tembrix", L"Updater", L"cli", L"Tembrix.Updater.Cli.exe"});
  if (!tbx::platform::FileExists(tool) && !tbx::platform::DirectoryExists(tool)) return;
  const std::vector<tbx::platform::CommandPiece> pieces = {
      {tool, true},  {L"register", false},       {L"-c", false}, {L"-n", false},     {L"Tembrix License", true},
      {L"-v", false}, {L"1.0.0.0", true},        {L"-s", false}, {L"Latest", true}, {L"-a", false},
      {modulePath, true}};
  tbx::platform::StartHiddenCommand(pieces);
}

bool UpdaterRegistration::IsUnderTembrixCommonFiles(const std::wstring& modulePath) {
  const wchar_t separator = tbx::platform::PathSeparator();
  for (const wchar_t* variable : kCommonFilesVariables) {
    std::wstring prefix = GetEnvVar(variable);
    if (prefix.empty()) continue;
    if (prefix.back() != separator) prefix.push_back(separator);
    prefix += L"Tembrix";
    prefix.push_back(separator);
    if (StartsWithCaseInsensitive(modulePath, prefix)) return true;
  }
  return false;
}

std::wstring UpdaterRegistration::GetEnvVar(const wchar_t* name) {
  if (name == nullptr) return std::wstring();
  return tbx::platform::GetEnvironmentValue(name).value_or(std::wstring());
}

std::wstring UpdaterRegistration::GetX64CommonFilesPath() {
  std::wstring folder = GetEnvVar(L"CommonProgramW6432");
  if (folder.empty()) folder = GetEnvVar(L"CommonProgramFiles");
  return folder;
}

std::wstring UpdaterRegistration::GetCurrentModulePath() {
  return tbx::platform::ComponentModuleFile().value_or(std::wstring());
}

bool UpdaterRegistration::StartsWithCaseInsensitive(const std::wstring& str, const std::wstring& prefix) {
  if (str.size() < prefix.size()) return false;
  return StringHelper::EqualsCaseInsensitive(str.substr(0, prefix.size()), prefix);
}

}  // namespace Tembrix::Protection::Native
