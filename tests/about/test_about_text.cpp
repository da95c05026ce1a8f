#include <fstream>
#include <iterator>
#include <string>

#include "AboutTestUtil.h"
#include "managed/CAboutCS.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace tbx::test {
namespace {

using moltravo::AboutWindowRecorder;
using Tembrix::Common::CAboutCS;

using AboutTextTest = AboutTest;

std::string ReadAll(const std::wstring& path) {
  std::ifstream in(platform::ToUtf8(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void FillAndShow(CAboutCS& about) {
  about.SetApplicationName(Text(L"Tembrix Quorvane"));
  about.SetBuildInfo(Text(L"2418"), Text(L"2025-03-04"));
  about.SetCopyrightContent(Text(L"(c) Tembrix\r\nAll rights reserved.\nPortions \u00a9 Ac\u00e9"));
  about.AddComponentBuildInfo(Text(L"Solver"), 12, Text(L"2025-01-02"));
  about.Show();
}

TEST_F(AboutTextTest, TheShownBoxAsPlainText) {
  const std::wstring file = isolation_.root().Sub({L"about.txt"});
  platform::SetEnvironmentValue(L"MOLTRAVO_ABOUT_OUTPUT", file);
  CAboutCS about(kFrancais);
  FillAndShow(about);
  about.ClearListComponents();
  about.Show();

  const std::string eula = platform::ToUtf8(EulaPath(L"FR"));
  const std::string rule = "+--------------------------------------------------------------\n";
  const std::string head = rule +
                           "| About\n"
                           "|\n"
                           "| Tembrix Quorvane\n"
                           "| Build 2418 (2025-03-04)\n"
                           "|\n"
                           "| (c) Tembrix\n"
                           "| All rights reserved.\n"
                           "| Portions \xc2\xa9 Ac\xc3\xa9\n"
                           "|\n"
                           "| Components:\n";
  const std::string tail = "|\n"
                           "| Licence agreement: " + eula + "\n"
                           "|                                  [ Close ]\n" + rule;
  const std::string first = head + "|   Solver  build 12  2025-01-02\n" + tail;
  const std::string second = head + "|   (none)\n" + tail;
  EXPECT_EQ(ReadAll(file), first + second);  // appended, one box per showing
  const auto shown = AboutWindowRecorder::Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, first);
}

TEST_F(AboutTextTest, SilentUnlessTheVariableNamesATarget) {
  const std::wstring file = isolation_.root().Sub({L"about.txt"});
  for (const std::optional<std::wstring>& value : {std::optional<std::wstring>(), std::optional<std::wstring>(L"")}) {
    platform::SetEnvironmentValue(L"MOLTRAVO_ABOUT_OUTPUT", value);
    CAboutCS about(kEnglishInternational);
    FillAndShow(about);
  }
  EXPECT_FALSE(platform::FileExists(file));
  EXPECT_EQ(AboutWindowRecorder::Shown().size(), 2u);  // shown all the same
}

}  // namespace
}  // namespace tbx::test
