// A demonstration of the sample host. Each demo_*.cpp defines one with
// SAMPLE_DEMO(order, "title") { ... }; main runs them by increasing order.
#pragma once

#include <functional>
#include <string>

namespace sample {
bool RegisterDemo(int order, const char* title, std::function<void()> run);

// The file the analytics stand-in appends each delivered event to: the one
// TEMBRIX_ANALYTICS_RECORD_FILE names, else a file in the temporary folder,
// which this then names there. main asks for it before any demo runs, since
// the stand-in reads the variable when a manager's client is built (the
// entry object builds its manager at once). Emptied at each call, so a demo
// shows what it sent itself.
std::string FreshAnalyticsRecordFile();
}

#define SAMPLE_DEMO_CAT2(a, b) a##b
#define SAMPLE_DEMO_CAT(a, b) SAMPLE_DEMO_CAT2(a, b)
#define SAMPLE_DEMO(order, title)                                                      \
  static void SAMPLE_DEMO_CAT(sample_demo_, order)();                                  \
  static const bool SAMPLE_DEMO_CAT(sample_demo_registered_, order) =                  \
      ::sample::RegisterDemo(order, title, &SAMPLE_DEMO_CAT(sample_demo_, order));     \
  static void SAMPLE_DEMO_CAT(sample_demo_, order)()
