// Shared helpers of the entry-object tests.
#pragma once

#include <string>

#include "TembrixInfo.h"
#include "entry/TembrixInfoData.h"

namespace tbx::test {

// A name no earlier test of this process used: entry objects, token tables
// and analytics managers are kept per name for the life of the process.
inline std::wstring FreshName(const std::wstring& base) {
  static int counter = 0;
  return base + L"#" + std::to_wstring(++counter);
}

inline const Tembrix::Protection::Native::TembrixInfoData& DataOf(const Tembrix::Protection::Native::TembrixInfo& info) {
  return tbx::entry::TembrixInfoAccess::Data(info);
}

}  // namespace tbx::test
