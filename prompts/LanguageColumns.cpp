#include "prompts/LanguageColumns.h"

#include <cstdint>
#include <iterator>

#include "LanguageCode.h"
#include "platform/SystemInfo.h"

namespace {

// Indexed by the LanguageCode value.
constexpr const wchar_t* kLanguageColumns[] = {
    L"EnglishInternational", L"Francais", L"Romanian",    L"Deutsch",
    L"Polish",               L"Cesky",    L"Nederlands",  L"Russian",
    L"Spanish",              L"English",  L"USEnglish",   L"Hungarian",
    L"Chinese",              L"TraditionalChinese", L"Japanese", L"Greek",
    L"USFrench",             L"Italian",  L"SouthAfrica", L"Portuguese",
    L"Indian",               L"SpanishAmericas",    L"Korean"};
static_assert(std::size(kLanguageColumns) == eLanguageEndMark);

constexpr std::uint16_t kPrimaryLanguageMask = 0x3FF;

}  // namespace

void InfoGetLanguageColName(std::wstring& szCountry, int iLanguage) {
  if (iLanguage >= 0 && iLanguage < static_cast<int>(std::size(kLanguageColumns))) {
    szCountry = kLanguageColumns[iLanguage];
  } else {
    szCountry = kLanguageColumns[0];
  }
}

std::wstring GetSystemLanguageColName() {
  // Windows primary language numbers.
  switch (tbx::platform::SystemDefaultLanguageId() & kPrimaryLanguageMask) {
    case 0x07: return L"Deutsch";
    case 0x0C: return L"Francais";
    case 0x05: return L"Cesky";
    case 0x13: return L"Nederlands";
    case 0x15: return L"Polish";
    case 0x19: return L"Russian";
    case 0x0A: return L"Spanish";
    case 0x0E: return L"Hungarian";
    case 0x18: return L"Romanian";
    case 0x10: return L"Italian";
    default: return L"EnglishInternational";
  }
}
