// The entry object and usage analytics from a .NET-style host: obtain the
// application's entry object, record its token table and language; later
// honour the user's data-collection choice, take the analytics manager from the entry
// object, send a launch event and a command start/end pair, and show what the
// analytics library (here its recording stand-in) received. The stand-in
// appends each delivered event as a JSON line to the file named by
// TEMBRIX_ANALYTICS_RECORD_FILE (see sample::FreshAnalyticsRecordFile).
#include <cstdio>
#include <fstream>
#include <string>

#include "SampleDemo.h"
#include "TembrixAnalyticsManagerCs.h"
// The native and the managed entry classes share a header name; the
// managed one is named by its folder.
#include "../managed/TembrixInfo.h"

using Tembrix::Protection::Managed::TembrixAnalyticsManagerCs;
using Tembrix::Protection::Managed::TembrixInfo;

namespace {
constexpr wchar_t kApplication[] = L"Tembrix Sample Host";
constexpr wchar_t kVersion[] = L"1.0.0";
}  // namespace

// The host's entry object: one per application name, with its token table
// and language, and the user's data-collection choice.
SAMPLE_DEMO(5, "Entry object") {
  auto entry = TembrixInfo::GetUniqueInstance(std::wstring(kApplication), std::wstring(kVersion));
  entry->SetSpecificInfo(std::wstring(L"TembrixQuorvane"), 10);
  std::printf("entry object of \"%ls\": token table TembrixQuorvane, language 10\n", kApplication);
  std::printf("data collection (HKCU\\%ls\\%ls): %s\n", entry->GetRegistryPath()->c_str(),
              entry->GetDataCollectionRegistryKey()->c_str(), entry->IsDataCollectionEnabled() ? "allowed" : "off");
}

SAMPLE_DEMO(30, "Usage analytics") {
  const std::string recordFile = sample::FreshAnalyticsRecordFile();

  auto entry = TembrixInfo::GetUniqueInstance(std::wstring(kApplication), std::wstring(kVersion));
  if (!entry->IsDataCollectionEnabled()) {
    std::printf("the user has turned data collection off: nothing is sent\n");
    return;
  }
  std::shared_ptr<TembrixAnalyticsManagerCs> analytics = entry->GetAnalytics();
  if (!analytics) {
    std::printf("no analytics manager\n");
    return;
  }
  std::printf("manager: %ls %ls, language %ls\n", analytics->GetApplicationDisplayName().value_or(L"").c_str(),
              analytics->GetApplicationVersion().value_or(L"").c_str(), analytics->GetLanguage()->c_str());
  std::printf("machine identifier: %ls\n", analytics->GetUMN().value_or(L"(none)").c_str());

  analytics->SendLaunchAppEvent(std::wstring(L"Viewer"));
  analytics->SendStartCommandEvent(std::wstring(L"Open"), std::wstring(L"Viewer"));
  auto end = analytics->CreateCommandEvent(std::wstring(L"Open"), std::wstring(L"Viewer"));
  end->SetParam1(std::wstring(L"3 files"));
  analytics->PostEvent(end);
  analytics->Work();  // posted events go at Work

  std::printf("the analytics library received (%s):\n", recordFile.c_str());
  std::ifstream in(recordFile);
  for (std::string line; std::getline(in, line);) std::printf("  %s\n", line.c_str());
}
