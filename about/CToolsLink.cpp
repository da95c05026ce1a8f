#include "about/CToolsLink.h"

#include <string>

#include "platform/KnownFolders.h"
#include "platform/LifetimeTrace.h"
#include "platform/Paths.h"
#include "prompts/CPrompts.h"

using tbx::ManagedString;

std::atomic<int> g_iLanguage{0};

namespace {

// The agreement file's language code by LanguageCode index; languages
// without a file of their own take the English one.
const wchar_t* const kEulaCodes[] = {
    L"EN", L"FR", L"RO", L"DE", L"PL", L"CS", L"EN", L"EN", L"ES", L"EN", L"EN", L"EN",
    L"EN", L"EN", L"EN", L"EN", L"FR", L"IT", L"FR", L"PT", L"EN", L"ES", L"EN",
};
constexpr int kEulaCodeCount = static_cast<int>(sizeof(kEulaCodes) / sizeof(kEulaCodes[0]));

std::wstring GetFilenameEulaByLanguage() {
  const int language = g_iLanguage.load(std::memory_order_relaxed);
  const wchar_t* code = language >= 0 && language < kEulaCodeCount ? kEulaCodes[language] : L"";
  return L"eula_" + std::wstring(code) + L".rtf";
}

std::wstring PromptText(int idString) {
  const CPrompts& prompts = CPrompts::GetPromptsInstance(g_iLanguage.load(std::memory_order_relaxed));
  std::wstring text;
  prompts.GetPrompt(idString, text);
  return text;
}

}  // namespace

std::shared_ptr<CToolsLink> CToolsLink::getInstance() {
  // The process's handle on the provider: built at the first managed about
  // box, released at unload (windows keep their own handles).
  static const struct Handle {
    std::shared_ptr<CToolsLink> link{new CToolsLink};
    tbx::platform::LifetimeMark mark{"tools provider"};
  } sPrompsLink;
  return sPrompsLink.link;
}

ManagedString CToolsLink::getPrompt(int idString) { return PromptText(idString); }

ManagedString CToolsLink::getPrompt(int idString, const ManagedString& fallback) {
  std::wstring text = PromptText(idString);
  if (text.empty()) return fallback;
  return text;
}

ManagedString CToolsLink::GetEulaFilename() {
  const std::optional<std::wstring> common =
      tbx::platform::GetKnownFolderPath(tbx::platform::KnownFolder::CommonAppData);
  if (!common || common->empty()) return std::wstring();
  return tbx::platform::JoinPath(*common, {L"Tembrix", L"Data", GetFilenameEulaByLanguage()});
}

ManagedString CToolsLink::GetHelpFilename() { return std::wstring(); }
std::vector<ManagedString> CToolsLink::GetLicenseeLines() { return {}; }
bool CToolsLink::IsLicenseActivated() { return false; }
int CToolsLink::GetLicenseDaysLeft() { return 0; }
void CToolsLink::OnHyperlinkClicked(const ManagedString&) {}
