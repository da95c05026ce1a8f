// TembrixInfo: the entry object a native host holds for as long as it uses
// the component.
//
// It records the application's identity (SetApplicationInfo) and its
// specifics (SetSpecificInfo: the token-table name and the language index,
// a LanguageCode value), builds the application's analytics manager once
// (GetAnalytics), loads the token table into the process-wide prompt table,
// and answers whether the user allows data collection. Constructing one
// installs the component's assembly resolver and makes the process's one
// attempt to register the component with the updater tool; destroying any
// entry object, a copy included, removes the resolver again (the next
// construction installs it anew).
//
// Copies and assignment share one data holder: what one records, the other
// sees. Holders and the analytics managers they build live until the
// process ends; never delete the pointer GetAnalytics returns, nor an entry
// object GetUniqueInstance returns.
//
// GetUniqueInstance keeps one entry object per exact (case-sensitive)
// application name: the first call for a name creates it and calls
// SetApplicationInfo with the name and version; later calls return it
// unchanged and ignore their version.
//
// The analytics manager is built at the end of the first SetApplicationInfo
// with a non-empty name (or at the next GetAnalytics after a failure), from
// the table name and language recorded by then; a later SetSpecificInfo
// does not change it. A failure while building it inside SetApplicationInfo
// is dropped; one raised through GetAnalytics reaches the caller.
//
// IsDataCollectionEnabled: false only when HKEY_CURRENT_USER
// "Software\Tembrix\License Manager" holds "DataCollection" as a REG_DWORD
// equal to 0; the host honours the answer before it sends analytics.
//
// Strings are null-terminated UTF-16: the `unsigned short` forms take
// 16-bit units on every target; the `wchar_t` forms take the platform's
// wide text. Null strings are ignored (nothing is recorded). Not for use
// from two threads at once.
//
// Exports: on Windows by ordinal only (see library/ordinals.txt): 1 copy
// constructor, 2 constructor, 3 destructor, 4 assignment, 5 the virtual
// table, 42/43 SetApplicationInfo, 50/51 SetSpecificInfo, 77 GetAnalytics,
// 84 GetUniqueInstance, 90 IsDataCollectionEnabled. Elsewhere the same
// members by name. The three static helpers at the end are not exported.
#pragma once

#include "TembrixExport.h"

namespace tbx::entry {
struct TembrixInfoAccess;
}

namespace Tembrix::Protection::Native {

class TembrixAnalyticsManager;
class TembrixInfoData;

class TBX_ORDINAL_API TembrixInfo {
 public:
  TembrixInfo();
  TembrixInfo(const TembrixInfo& other);
  virtual ~TembrixInfo();
  TembrixInfo& operator=(const TembrixInfo& other);

  // bDUMMYvalue is not used.
  void SetApplicationInfo(const unsigned short* lpstrApplicationName, const unsigned short* lpstrApplicationVersion,
                          bool bDUMMYvalue);
  void SetApplicationInfo(const wchar_t* lpstrApplicationName, const wchar_t* lpstrApplicationVersion);
  void SetSpecificInfo(int nLanguage, const unsigned short* lpstrTableName);
  void SetSpecificInfo(const wchar_t* lpstrTableName, int nLanguage);

  // Null while the application name is empty.
  TembrixAnalyticsManager* GetAnalytics();
  // Null for a null name.
  static TembrixInfo* GetUniqueInstance(const wchar_t* lpstrApplicationName, const wchar_t* lpstrApplicationVersion);
  bool IsDataCollectionEnabled();

  // "Software\Tembrix\License Manager" and "DataCollection".
  TBX_HIDDEN static const wchar_t* GetRegistryPath();
  TBX_HIDDEN static const wchar_t* GetDataCollectionRegistryKey();
  // True on ARM and ARM64 processors (the machine's, not this module's).
  TBX_HIDDEN static bool IsArmProcessor();

 private:
  friend struct tbx::entry::TembrixInfoAccess;
  TembrixInfoData* m_pData;
};

}  // namespace Tembrix::Protection::Native
