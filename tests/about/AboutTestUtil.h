// Shared by the about-box tests: a fixture that starts every test with an
// empty window recorder, no scripted window failure, the prompt table of the
// process built in English (whatever test comes first) and the about-box
// language put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "about/CToolsLink.h"
#include "managed/ManagedString.h"
#include "moltravo/AboutWindowRecorder.h"
#include "platform/Environment.h"
#include "platform/Paths.h"
#include "prompts/CPrompts.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::test {

inline constexpr int kEnglishInternational = 0;
inline constexpr int kFrancais = 1;
inline constexpr int kDeutsch = 3;
// Prompt 1004 of the sample strings database.
inline const wchar_t kLicenceNotVerified[] = L"The license could not be verified.";

inline ManagedString Text(const wchar_t* text) { return ManagedString(std::wstring(text)); }
inline ManagedString Null() { return std::nullopt; }

class AboutTest : public IsolatedTest {
 protected:
  AboutTest() {
    CPrompts::GetPromptsInstance(kEnglishInternational);
    Reset();
  }
  ~AboutTest() override {
    Reset();
    g_iLanguage = kEnglishInternational;
    platform::SetEnvironmentValue(L"MOLTRAVO_ABOUT_OUTPUT", std::nullopt);
  }

  static void Reset() {
    moltravo::AboutWindowRecorder::Clear();
    moltravo::AboutWindowRecorder::FailCreation(false);
    moltravo::AboutWindowRecorder::FailMember("");
    moltravo::AboutWindowRecorder::SetDialogResult(true);
  }

  // Where the tools provider puts the agreement file of `code`.
  std::wstring EulaPath(const std::wstring& code) const {
    return platform::JoinPath(isolation_.CommonAppData(), {L"Tembrix", L"Data", L"eula_" + code + L".rtf"});
  }
};

}  // namespace tbx::test
