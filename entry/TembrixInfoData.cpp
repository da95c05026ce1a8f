#include "entry/TembrixInfoData.h"

#include <memory>

#include "TembrixAnalyticsManager.h"

namespace Tembrix::Protection::Native {

TembrixAnalyticsManager* TembrixInfoData::GetAnalytics() {
  if (m_pAnalyticsManager != nullptr) return m_pAnalyticsManager;
  if (m_strApplicationName.empty()) return nullptr;
  auto manager = std::make_unique<TembrixAnalyticsManager>(m_strApplicationName.c_str(), m_strApplicationVersion.c_str(),
                                                           m_nLanguage, m_strTableName.c_str());
  m_pAnalyticsManager = manager.release();
  return m_pAnalyticsManager;
}

}  // namespace Tembrix::Protection::Native
