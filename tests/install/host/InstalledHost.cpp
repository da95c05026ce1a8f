// Uses the installed component through its public headers alone: an
// analytics facade and an event it creates, handed back to the library.
#include <cstdio>
#include <cwchar>

#include "TembrixAnalyticsManager.h"
#include "TelemetryEvent.h"

using Tembrix::Protection::Native::TelemetryEvent;
using Tembrix::Protection::Native::TembrixAnalyticsManager;

int main() {
  TembrixAnalyticsManager analytics(L"Installed Host", L"1.0.0", 0, nullptr);
  wchar_t text[256];
  if (!analytics.GetApplicationName(text, 256) || std::wcscmp(text, L"Installed Host") != 0) {
    std::printf("no analytics manager\n");
    return 1;
  }
  TelemetryEvent* event = analytics.CreateLaunchAppEvent(L"Installer");
  const bool named = event && event->GetName(text, 256) && std::wcscmp(text, L"launch_app") == 0;
  analytics.DeleteEvent(event);
  if (!named || event) {
    std::printf("no launch event\n");
    return 2;
  }
  std::printf("installed component answered\n");
  return 0;
}
