// The managed entry object (managed/TembrixInfo.h).
#include "TembrixInfo.h"  // the native entry object
#include "entry/KeptObjects.h"
#include "entry/TembrixInfoData.h"
#include "managed/TembrixAnalyticsManagerCs.h"
#include "managed/TembrixInfo.h"

namespace Tembrix::Protection::Managed {
namespace {

using NativeInfo = Native::TembrixInfo;

// The wide text of a managed string; null stays null.
const wchar_t* StrManagedToNative(const tbx::ManagedString& text) { return text ? text->c_str() : nullptr; }

void StrNativeToManaged(const wchar_t* text, tbx::ManagedString& szOut) { szOut = tbx::FromNullable(text); }

NativeInfo* NativeOf(void* pointer) { return static_cast<NativeInfo*>(pointer); }

}  // namespace

TembrixInfo::TembrixInfo(const tbx::ManagedString& stringApplicationName,
                         const tbx::ManagedString& stringApplicationVersion)
    : m_pTembrixInfo(nullptr) {
  NativeOf(GetTembrixInfo())
      ->SetApplicationInfo(StrManagedToNative(stringApplicationName), StrManagedToNative(stringApplicationVersion));
}

TembrixInfo::TembrixInfo(void* pNativeTembrixInfo) : m_pTembrixInfo(pNativeTembrixInfo) {}

void* TembrixInfo::GetTembrixInfo() {
  if (m_pTembrixInfo == nullptr) {
    auto* created = new NativeInfo;
    tbx::entry::KeepUntilProcessEnd(created);
    m_pTembrixInfo = created;
  }
  return m_pTembrixInfo;
}

void TembrixInfo::SetSpecificInfo(const tbx::ManagedString& stringTableName, int iLanguage) {
  NativeOf(GetTembrixInfo())->SetSpecificInfo(StrManagedToNative(stringTableName), iLanguage);
}

std::shared_ptr<TembrixAnalyticsManagerCs> TembrixInfo::GetAnalytics() {
  const Native::TembrixInfoData& data = tbx::entry::TembrixInfoAccess::Data(*NativeOf(GetTembrixInfo()));
  return TembrixAnalyticsManagerCs::GetAnalytics(data.m_strApplicationName, data.m_strApplicationVersion,
                                                 data.m_nLanguage, data.m_strTableName);
}

std::shared_ptr<TembrixInfo> TembrixInfo::GetUniqueInstance(const tbx::ManagedString& applicationName,
                                                           const tbx::ManagedString& applicationVersion) {
  NativeInfo* native =
      NativeInfo::GetUniqueInstance(StrManagedToNative(applicationName), StrManagedToNative(applicationVersion));
  if (native == nullptr) return nullptr;
  return std::shared_ptr<TembrixInfo>(new TembrixInfo(native));
}

bool TembrixInfo::IsDataCollectionEnabled() {
  NativeInfo* native = NativeOf(GetTembrixInfo());
  return native == nullptr || native->IsDataCollectionEnabled();
}

bool TembrixInfo::IsArmProcessor() { return GetTembrixInfo() != nullptr && NativeInfo::IsArmProcessor(); }

tbx::ManagedString TembrixInfo::GetRegistryPath() {
  tbx::ManagedString text;
  StrNativeToManaged(NativeInfo::GetRegistryPath(), text);
  return text;
}

tbx::ManagedString TembrixInfo::GetDataCollectionRegistryKey() {
  tbx::ManagedString text;
  StrNativeToManaged(NativeInfo::GetDataCollectionRegistryKey(), text);
  return text;
}

}  // namespace Tembrix::Protection::Managed
