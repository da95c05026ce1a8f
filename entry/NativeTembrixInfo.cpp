// The native entry object (include/TembrixInfo.h).
#include <cstdint>
#include <optional>
#include <string>

#include "TembrixInfo.h"
#include "entry/ApplicationPrompts.h"
#include "foundation/SettingsKey.h"
#include "entry/KeptObjects.h"
#include "entry/TembrixInfoData.h"
#include "entry/TembrixLicenseAssemblyResolver.h"
#include "entry/UniqueInstances.h"
#include "entry/UpdaterRegistration.h"
#include "platform/Registry.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"
#include "prompts/CPrompts.h"

namespace Tembrix::Protection::Native {
namespace {

// 16-bit units up to their terminator, as wide text; null stays null.
std::optional<std::wstring> FromUnits(const unsigned short* units) {
  if (units == nullptr) return std::nullopt;
  std::u16string text;
  for (; *units != 0; ++units) text.push_back(static_cast<char16_t>(*units));
  return tbx::platform::FromUtf16(text);
}

const wchar_t* PointerOf(const std::optional<std::wstring>& text) { return text ? text->c_str() : nullptr; }

TembrixInfoData* NewData() {
  auto* data = new TembrixInfoData;
  tbx::entry::KeepUntilProcessEnd(data);
  return data;
}

}  // namespace

TembrixInfo::TembrixInfo() : m_pData(NewData()) {
  TembrixLicenseAssemblyResolver::RegisterResolver();
  UpdaterRegistration::RegisterWithUpdater();
}

TembrixInfo::TembrixInfo(const TembrixInfo& other) : m_pData(other.m_pData) {}

TembrixInfo::~TembrixInfo() { TembrixLicenseAssemblyResolver::UnregisterResolver(); }

TembrixInfo& TembrixInfo::operator=(const TembrixInfo& other) {
  m_pData = other.m_pData;
  return *this;
}

void TembrixInfo::SetApplicationInfo(const unsigned short* lpstrApplicationName,
                                     const unsigned short* lpstrApplicationVersion, bool /*bDUMMYvalue*/) {
  SetApplicationInfo(PointerOf(FromUnits(lpstrApplicationName)), PointerOf(FromUnits(lpstrApplicationVersion)));
}

void TembrixInfo::SetApplicationInfo(const wchar_t* lpstrApplicationName, const wchar_t* lpstrApplicationVersion) {
  if (lpstrApplicationName == nullptr || lpstrApplicationVersion == nullptr) return;
  m_pData->m_strApplicationName = lpstrApplicationName;
  m_pData->m_strApplicationVersion = lpstrApplicationVersion;
  try {
    m_pData->GetAnalytics();
  } catch (...) {
    // The manager stays unbuilt; the next GetAnalytics tries again.
  }
}

void TembrixInfo::SetSpecificInfo(int nLanguage, const unsigned short* lpstrTableName) {
  SetSpecificInfo(PointerOf(FromUnits(lpstrTableName)), nLanguage);
}

void TembrixInfo::SetSpecificInfo(const wchar_t* lpstrTableName, int nLanguage) {
  if (lpstrTableName == nullptr) return;
  m_pData->m_strTableName = lpstrTableName;
  m_pData->m_nLanguage = nLanguage;
  CPrompts::GetPromptsInstance(nLanguage).InitTokens(m_pData->m_strTableName, nLanguage,
                                                    m_pData->m_strApplicationVersion);
  m_pData->m_bPromptsInitialized = true;
  // Sign-in looks its messages up in the first application's table.
  tbx::entry::NoteApplicationPromptsLoaded(m_pData->m_strTableName, nLanguage);
}

TembrixAnalyticsManager* TembrixInfo::GetAnalytics() { return m_pData->GetAnalytics(); }

TembrixInfo* TembrixInfo::GetUniqueInstance(const wchar_t* lpstrApplicationName,
                                            const wchar_t* lpstrApplicationVersion) {
  if (lpstrApplicationName == nullptr) return nullptr;
  const std::wstring name = lpstrApplicationName;
  const auto found = g_mapUniqueInstances.find(name);
  if (found != g_mapUniqueInstances.end()) return found->second;
  auto* info = new TembrixInfo;
  tbx::entry::KeepUntilProcessEnd(info);
  info->SetApplicationInfo(lpstrApplicationName, lpstrApplicationVersion);
  g_mapUniqueInstances.emplace(name, info);
  return info;
}

bool TembrixInfo::IsDataCollectionEnabled() {
  using namespace tbx::platform;
  std::uint32_t answer = 1;
  RegistryKey key;
  if (key.Open(Hive::CurrentUser, GetRegistryPath(), kKeyRead) == kErrorSuccess) {
    std::uint32_t type = kRegNone;
    std::uint32_t size = sizeof answer;
    // Only a whole REG_DWORD counts; anything else leaves collection on.
    if (key.QueryValue(GetDataCollectionRegistryKey(), &type, &answer, &size) != kErrorSuccess || type != kRegDword ||
        size != sizeof answer)
      answer = 1;
  }
  return answer != 0;
}

const wchar_t* TembrixInfo::GetRegistryPath() { return tbx::kSettingsKey; }

const wchar_t* TembrixInfo::GetDataCollectionRegistryKey() { return L"DataCollection"; }

bool TembrixInfo::IsArmProcessor() {
  const auto architecture = tbx::platform::NativeProcessorArchitecture();
  return architecture == tbx::platform::ProcessorArchitecture::Arm ||
         architecture == tbx::platform::ProcessorArchitecture::Arm64;
}

}  // namespace Tembrix::Protection::Native
