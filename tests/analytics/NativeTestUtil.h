// Shared helpers of the native facade tests.
#pragma once

#include <atomic>
#include <cwchar>
#include <string>
#include <vector>

#include "TembrixAnalytics/TbTelemetryRecorder.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::test::native {

using Tembrix::Analytics::DeliveredEvent;
using Tembrix::Analytics::TbTelemetryRecorder;

// Application names no other test used: the manager cache lives as long as
// the process.
inline std::wstring UniqueAppName(const std::wstring& stem) {
  static std::atomic<int> counter{0};
  return L"Native" + stem + L"-" + std::to_wstring(++counter);
}

// A fixed-size buffer pre-filled with a marker, so a test sees whether a
// getter wrote to it.
struct Buffer {
  static constexpr unsigned kSize = 512;
  wchar_t data[kSize];
  Buffer() { Fill(); }
  void Fill() {
    for (wchar_t& c : data) c = L'#';
  }
  bool Untouched() const {
    for (wchar_t c : data)
      if (c != L'#') return false;
    return true;
  }
  std::wstring Text() const { return std::wstring(data); }
};

// What the stand-in delivered for one application (its "application_name"
// parameter), in order.
inline std::vector<DeliveredEvent> DeliveredFor(const std::wstring& applicationName) {
  std::vector<DeliveredEvent> out;
  for (DeliveredEvent& e : TbTelemetryRecorder::Delivered()) {
    for (const auto& [key, value] : e.parameters) {
      if (key == L"application_name" && value == ManagedString(applicationName)) {
        out.push_back(e);
        break;
      }
    }
  }
  return out;
}

inline ManagedString ParamOf(const DeliveredEvent& e, const std::wstring& key) {
  for (const auto& [k, v] : e.parameters)
    if (k == key) return v;
  return std::nullopt;
}

inline bool HasParam(const DeliveredEvent& e, const std::wstring& key) {
  for (const auto& p : e.parameters)
    if (p.first == key) return true;
  return false;
}

// Isolation plus a clean recorder and no scripted failures, before and
// after each test.
class NativeAnalyticsTest : public IsolatedTest {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    TbTelemetryRecorder::FailConstruction(false);
    TbTelemetryRecorder::FailHandOver(false);
    TbTelemetryRecorder::Clear();
  }
};

}  // namespace tbx::test::native
