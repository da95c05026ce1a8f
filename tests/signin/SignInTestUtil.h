// Shared fixture of the sign-in tests: an isolated process (folders,
// registry, frozen clock), the folder Tembrix/Licensing present, the web
// stand-in, the day log and the recorded application prompts reset before
// and after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TembrixWeb/WebRecorder.h"
#include "entry/ApplicationPrompts.h"
#include "foundation/LoggerInternals.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::test {

using Tembrix::Web::NamedUser::WebAnswer;
using Tembrix::Web::NamedUser::WebCall;
using Tembrix::Web::NamedUser::WebRecorder;

class SignInTest : public IsolatedTest {
 protected:
  void SetUp() override {
    Reset();
    ASSERT_TRUE(platform::CreateDirectories(LicensingFolder()));
  }
  void TearDown() override { Reset(); }

  static void Reset() {
    WebRecorder::Reset();
    daylog::ResetLoggerForTesting();
    entry::ResetApplicationPromptsForTesting();
  }

  std::wstring LicensingFolder() const {
    return platform::JoinPath(isolation_.LocalAppData(), {L"Tembrix", L"Licensing"});
  }
  std::wstring CredentialsFile() const { return platform::JoinPath(LicensingFolder(), {L"Credentials.xml"}); }
  std::wstring SettingsFile() const { return platform::JoinPath(LicensingFolder(), {L"NamedUserSettings.xml"}); }
  std::wstring DayLogFile() const {
    return platform::JoinPath(LicensingFolder(), {L"Logs", daylog::LogFileNameFor(platform::LocalNow())});
  }
  std::string DayLogText() const { return platform::ReadWholeFile(DayLogFile()).value_or(""); }

  static void Write(const std::wstring& path, const std::string& bytes) {
    ASSERT_TRUE(platform::WriteFileAtomically(path, bytes));
  }
  void SetTestMode(const std::string& value) const {
    Write(SettingsFile(), "<Settings Test=\"" + value + "\"/>");
  }

  // Detailed entries are kept only with "LogVerbosityLevel" 1 or more.
  static void LogDetailed() {
    platform::RegistryKey key;
    ASSERT_EQ(platform::kErrorSuccess, key.Create(platform::Hive::CurrentUser, L"Software\\Tembrix\\License Manager",
                                                  platform::kKeyWrite));
    const std::uint8_t one[4] = {1, 0, 0, 0};
    ASSERT_EQ(platform::kErrorSuccess, key.SetValue(L"LogVerbosityLevel", platform::kRegDword, one, 4));
    daylog::ResetLoggerForTesting();
  }

  static std::vector<std::string> Members() {
    std::vector<std::string> members;
    for (const WebCall& call : WebRecorder::Calls()) members.push_back(call.member);
    return members;
  }
};

}  // namespace tbx::test
