#include <climits>
#include <set>
#include <thread>
#include <vector>

#include "AboutTestUtil.h"
#include "managed/CAboutCS.h"
#include "platform/KnownFolders.h"

namespace tbx::test {
namespace {

using ToolsLinkTest = AboutTest;

TEST_F(ToolsLinkTest, AgreementFileByLanguage) {
  const std::pair<int, const wchar_t*> cases[] = {
      {0, L"EN"},  {1, L"FR"},  {2, L"RO"},  {3, L"DE"},  {4, L"PL"},  {5, L"CS"},  {6, L"EN"},
      {7, L"EN"},  {8, L"ES"},  {9, L"EN"},  {10, L"EN"}, {11, L"EN"}, {12, L"EN"}, {13, L"EN"},
      {14, L"EN"}, {15, L"EN"}, {16, L"FR"}, {17, L"IT"}, {18, L"FR"}, {19, L"PT"}, {20, L"EN"},
      {21, L"ES"}, {22, L"EN"}, {23, L""},   {-1, L""},   {INT_MIN, L""}, {1000, L""}};
  const auto tools = CToolsLink::getInstance();
  for (const auto& [language, code] : cases) {
    g_iLanguage = language;
    EXPECT_EQ(tools->GetEulaFilename(), ManagedString(EulaPath(code))) << language;
  }
}

TEST_F(ToolsLinkTest, NoAgreementPathWithoutACommonDataFolder) {
  platform::SetKnownFolderOverride(platform::KnownFolder::CommonAppData, std::nullopt);
  EXPECT_EQ(CToolsLink::getInstance()->GetEulaFilename(), Text(L""));
}

TEST_F(ToolsLinkTest, PromptsFromTheProcessTable) {
  constexpr int kMissing = 987654;
  const auto tools = CToolsLink::getInstance();
  EXPECT_EQ(tools->getPrompt(1004), Text(kLicenceNotVerified));
  EXPECT_EQ(tools->getPrompt(kMissing), Text(L""));  // empty, never null
  EXPECT_EQ(tools->getPrompt(1004, Text(L"fallback")), Text(kLicenceNotVerified));
  EXPECT_EQ(tools->getPrompt(kMissing, Text(L"fallback")), Text(L"fallback"));
  EXPECT_EQ(tools->getPrompt(kMissing, Text(L" ")), Text(L" "));
  EXPECT_EQ(tools->getPrompt(kMissing, Null()), Null());
}

TEST_F(ToolsLinkTest, OtherQuestionsGetEmptyAnswers) {
  const auto tools = CToolsLink::getInstance();
  EXPECT_EQ(tools->GetHelpFilename(), Text(L""));
  EXPECT_TRUE(tools->GetLicenseeLines().empty());
  EXPECT_FALSE(tools->IsLicenseActivated());
  EXPECT_EQ(tools->GetLicenseDaysLeft(), 0);
  tools->OnHyperlinkClicked(Text(L"https://example.invalid"));
  EXPECT_TRUE(moltravo::AboutWindowRecorder::Calls().empty());
}

TEST_F(ToolsLinkTest, OneProviderForEveryThread) {
  std::vector<const CToolsLink*> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i] { seen[i] = CToolsLink::getInstance().get(); });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(std::set<const CToolsLink*>(seen.begin(), seen.end()).size(), 1u);
  EXPECT_EQ(seen[0], CToolsLink::getInstance().get());
}

// In a process whose prompt table is first used by an about window, the
// table takes the about-box language of that moment and keeps it; the
// agreement file follows every later about object's language.
TBX_TEST_CHILD(about_first_use_of_prompt_table) {
  using moltravo::AboutWindowRecorder;
  Tembrix::Common::CAboutCS german(kDeutsch);
  german.Show();
  Tembrix::Common::CAboutCS french(kFrancais);
  german.Show();
  const auto shown = AboutWindowRecorder::Shown();
  if (shown.size() != 2) return 2;
  if (shown[0].title != Text(L"Info") || shown[0].button != Text(L"Schließen")) return 3;
  if (shown[1].title != Text(L"Info")) return 4;  // the table kept its language
  if (!shown[0].eulaFile || shown[0].eulaFile->find(L"eula_DE.rtf") == std::wstring::npos) return 5;
  if (!shown[1].eulaFile || shown[1].eulaFile->find(L"eula_FR.rtf") == std::wstring::npos) return 6;
  if (CToolsLink::getInstance()->getPrompt(1004) != Text(L"Die Lizenz konnte nicht geprüft werden.")) return 7;
  return 0;
}

TEST_F(ToolsLinkTest, FirstUseOfThePromptTableTakesTheAboutLanguage) {
  EXPECT_EQ(RunChild("about_first_use_of_prompt_table"), 0);
}

}  // namespace
}  // namespace tbx::test
