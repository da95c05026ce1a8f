// The type of an analytics event (public managed enumeration).
#pragma once

#include <cstdint>

namespace Tembrix::Protection::Managed {

enum class EventTypeCs : std::int32_t {
  Unknown = 0,
  LaunchApp = 1,
  RunCommand = 2,
  MeasureTime = 3,
};

}  // namespace Tembrix::Protection::Managed
