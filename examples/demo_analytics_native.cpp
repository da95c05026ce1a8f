// Usage analytics from a native host: the application's entry object
// (TembrixInfo::GetUniqueInstance) with its token table and language, the
// user's data-collection choice honoured before anything is sent, the
// analytics manager the entry object built, a CommandTracker and a
// MeasureTime scope, and the start/end pairs the analytics library (here
// its recording stand-in) received. The stand-in
// appends each delivered event as a JSON line to the file named by
// TEMBRIX_ANALYTICS_RECORD_FILE (see sample::FreshAnalyticsRecordFile).
#include <cstdio>
#include <fstream>
#include <string>

#include "SampleDemo.h"
#include "TembrixAnalyticsManager.h"
#include "TembrixInfo.h"

using Tembrix::Protection::Native::TembrixAnalyticsManager;
using Tembrix::Protection::Native::TembrixInfo;

SAMPLE_DEMO(35, "Analytics scope trackers") {
  const std::string recordFile = sample::FreshAnalyticsRecordFile();

  // Its own application name, so the stand-in's client is built now and
  // writes to the file named above. The entry object lives until the
  // process ends; it is never deleted.
  TembrixInfo* entry = TembrixInfo::GetUniqueInstance(L"Tembrix Native Sample Host", L"2.0.0");
  entry->SetSpecificInfo(L"TembrixQuorvane", 0);
  if (!entry->IsDataCollectionEnabled()) {
    std::printf("the user has turned data collection off: nothing is sent\n");
    return;
  }
  TembrixAnalyticsManager* pAnalytics = entry->GetAnalytics();  // owned by the entry object
  wchar_t text[256];
  if (pAnalytics == nullptr || !pAnalytics->GetApplicationName(text, 256)) {
    std::printf("no analytics manager\n");
    return;
  }
  TembrixAnalyticsManager& analytics = *pAnalytics;
  std::printf("manager: %ls", text);
  if (analytics.GetLanguage(text, 256)) std::printf(", language %ls", text);
  std::printf("\n");

  {
    // Times the command: a start event now, the end event at the scope's end.
    TembrixAnalyticsManager::CommandTracker command(&analytics, L"Export", L"Drawing", true);
    {
      TembrixAnalyticsManager::MeasureTime measure(&analytics, L"WriteFile", L"Drawing");
      std::printf("inside the scopes: start events sent\n");
    }
    std::printf("measurement scope ended\n");
  }
  std::printf("command scope ended\n");

  std::printf("the analytics library received (%s):\n", recordFile.c_str());
  std::ifstream in(recordFile);
  for (std::string line; std::getline(in, line);) std::printf("  %s\n", line.c_str());
}
