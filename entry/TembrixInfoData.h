// The data holder an entry object and all its copies share. Created by the
// entry object's constructor, never destroyed (it is kept until the process
// ends, see KeptObjects.h), and owner of the analytics manager it builds,
// which is never deleted either.
#pragma once

#include <string>

#include "TembrixInfo.h"

namespace Tembrix::Protection::Native {

class TembrixInfoData {
 public:
  // The manager, built now from name, version, language index and table
  // name when there is none yet and the name is not empty; null for an
  // empty name. A failed construction stores nothing and reaches the
  // caller.
  TembrixAnalyticsManager* GetAnalytics();

  std::wstring m_strApplicationName;
  std::wstring m_strApplicationVersion;
  std::wstring m_strTableName;
  int m_nLanguage = 0;
  TembrixAnalyticsManager* m_pAnalyticsManager = nullptr;
  bool m_bPromptsInitialized = false;
};

}  // namespace Tembrix::Protection::Native

namespace tbx::entry {

// The component's own way to an entry object's holder.
struct TembrixInfoAccess {
  static Tembrix::Protection::Native::TembrixInfoData& Data(const Tembrix::Protection::Native::TembrixInfo& info) {
    return *info.m_pData;
  }
};

}  // namespace tbx::entry
