// How much the day log keeps. An entry logged with a level above the
// user's configured "LogVerbosityLevel" is dropped.
//
// An enumeration has no symbol of its own to export; it is public by being
// declared in this public header (an export attribute on it would only draw
// an "attribute ignored" warning from the Windows compiler).
#pragma once

#include <cstdint>

namespace Tembrix::Protection::Managed {

enum class LogVerbosityLevel : std::int32_t {
  Minimal = 0,
  Detailed = 1,
};

}  // namespace Tembrix::Protection::Managed
