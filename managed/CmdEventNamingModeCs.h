// How TelemetryEventCs::FormatEventName builds an event name or a pairing
// key from its base (public managed enumeration).
#pragma once

#include <cstdint>

namespace Tembrix::Protection::Managed {

enum class CmdEventNamingModeCs : std::int32_t {
  eMinimal = 0,                      // the base alone
  eIncludeCommandName = 1,           // base "_" command
  eIncludeModule = 2,                // base "_" module
  eIncludeCommandNameAndModule = 3,  // base "_" command "_" module
};

}  // namespace Tembrix::Protection::Managed
