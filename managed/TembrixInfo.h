// TembrixInfo for .NET-style hosts: a wrapper that creates and drives a
// native entry object (include/TembrixInfo.h) and never destroys it (as a
// .NET object without finaliser or Dispose; the native object lives until
// the process ends). The native object is created by the first member that
// needs it, which installs the assembly resolver and makes the updater
// registration attempt.
//
// Choices of this implementation:
// - A null string argument reaches the native entry object as a null
//   pointer and does what the native members do with one: nothing is
//   recorded (constructor, SetSpecificInfo), and GetUniqueInstance answers
//   null.
// - IsArmProcessor, GetRegistryPath and GetDataCollectionRegistryKey are
//   members of this class.
//
// GetAnalytics asks TembrixAnalyticsManagerCs::GetAnalytics with the name,
// version, language index and table name recorded now: the managed manager
// cached under the current name (null for a blank name). It never uses the
// native entry object's own manager, though both reach the same managed
// manager for the same name.
#pragma once

#include <memory>

#include "ManagedString.h"
#include "TembrixExport.h"

namespace Tembrix::Protection::Managed {

class TembrixAnalyticsManagerCs;

class TBX_API TembrixInfo {
 public:
  TembrixInfo(const tbx::ManagedString& stringApplicationName, const tbx::ManagedString& stringApplicationVersion);
  TembrixInfo(const TembrixInfo&) = delete;
  TembrixInfo& operator=(const TembrixInfo&) = delete;

  void SetSpecificInfo(const tbx::ManagedString& stringTableName, int iLanguage);
  std::shared_ptr<TembrixAnalyticsManagerCs> GetAnalytics();
  // A new wrapper on every call, all over the one native entry object of
  // the name; null for a null name.
  static std::shared_ptr<TembrixInfo> GetUniqueInstance(const tbx::ManagedString& applicationName,
                                                        const tbx::ManagedString& applicationVersion);
  // True also when there is no native object.
  bool IsDataCollectionEnabled();
  // False when there is no native object.
  bool IsArmProcessor();
  tbx::ManagedString GetRegistryPath();
  tbx::ManagedString GetDataCollectionRegistryKey();

 private:
  explicit TembrixInfo(void* pNativeTembrixInfo);
  void* GetTembrixInfo();

  void* m_pTembrixInfo;
};

}  // namespace Tembrix::Protection::Managed
