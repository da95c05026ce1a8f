// The prompt table: a few prompts of the sample strings database with their
// product tokens substituted, in German (the language of the process's
// prompt table) and in French.
//
// The prompt table is internal to the component and has no public entry
// point yet, so this demonstration is compiled against the static prompts
// library (see CMakeLists.txt). That copy looks for the strings database
// beside the sample host, where the build puts one as it does beside the
// shared library.
#include <cstdio>
#include <string>

#include "SampleDemo.h"
#include "platform/Text.h"
#include "prompts/CPrompts.h"
#include "prompts/LanguageColumns.h"
#include "prompts/TbLicensePrompts.h"

namespace {

constexpr int kDeutsch = 3;
constexpr int kFrancais = 1;
const std::wstring kProduct = L"TembrixQuorvane";
const int kShownPrompts[] = {1001, 1002, 1003, 1004};

void Print(const char* label, const std::wstring& text) {
  std::printf("  %s %s\n", label, tbx::platform::ToUtf8(text).c_str());
}

}  // namespace

SAMPLE_DEMO(20, "Prompt table") {
  // The first caller fixes the language of the process's prompt table.
  CPrompts& prompts = CPrompts::GetPromptsInstance(kDeutsch);
  prompts.InitTokens(kProduct, kDeutsch, L"2.4.1");

  std::wstring devName;
  if (prompts.GetDEVAppName(kProduct, devName)) Print("DEV application name:", devName);
  TokenData token;
  if (prompts.GetToken(eSoftwareName, kProduct, token)) Print((tbx::platform::ToUtf8(token.m_name) + " =").c_str(), token.m_value);

  std::wstring column;
  InfoGetLanguageColName(column, kDeutsch);
  std::printf("column \"%s\":\n", tbx::platform::ToUtf8(column).c_str());
  for (int id : kShownPrompts) {
    std::wstring text;
    const bool found = prompts.GetPrompt(id, kProduct, text, L"(no text)");
    std::printf("  %d%s %s\n", id, found ? ":" : " (fallback):", tbx::platform::ToUtf8(text).c_str());
  }

  // Another language's texts come straight from the reader; handed to
  // GetPrompt as the fallback of a number the table does not hold, they get
  // the same line breaks and tokens.
  InfoGetLanguageColName(column, kFrancais);
  std::printf("column \"%s\":\n", tbx::platform::ToUtf8(column).c_str());
  QonIntStringTable french(0, 8);
  TbLicensePrompts::getPrompts(L"TembrixLicenseWizard.adb", L"ErrorMessages", column, french);
  constexpr int kNoSuchPrompt = -1;
  for (int id : kShownPrompts) {
    const QonIntStringTable::iterator found = french.find(id);
    std::wstring text;
    prompts.GetPrompt(kNoSuchPrompt, kProduct, text, found != french.end() ? (*found).data : L"(no text)");
    std::printf("  %d: %s\n", id, tbx::platform::ToUtf8(text).c_str());
  }
}
