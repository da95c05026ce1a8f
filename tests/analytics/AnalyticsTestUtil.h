// Shared helpers of the analytics tests.
#pragma once

#include <string>
#include <vector>

#include "TembrixAnalytics/TbTelemetryRecorder.h"
#include "managed/TelemetryEventCs.h"

namespace tbx::test {

using Params = std::vector<std::pair<std::wstring, ManagedString>>;

inline Params ParamsOf(Tembrix::Protection::Managed::TelemetryEventCs& e) {
  Params params;
  for (const auto& [key, value] : *e.GetParameters()) params.emplace_back(key.Text(), value);
  return params;
}

inline std::vector<std::wstring> KeysOf(const Params& params) {
  std::vector<std::wstring> keys;
  for (const auto& p : params) keys.push_back(p.first);
  return keys;
}

inline ManagedString Null() { return std::nullopt; }
inline ManagedString Text(const wchar_t* s) { return std::wstring(s); }
inline ManagedString Text(const std::wstring& s) { return s; }

}  // namespace tbx::test
