// Debugger output. Win32: OutputDebugStringA. POSIX: silent unless the
// environment variable TEMBRIX_DEBUG_OUTPUT is "stderr", then written to
// standard error. Tests capture it with SetDebugOutputCapture.
#pragma once

#include <functional>
#include <string_view>

namespace tbx::platform {

void OutputDebugText(const char* text);

// Test seam: while set, every message goes to `sink` (and nowhere else).
void SetDebugOutputCapture(std::function<void(std::string_view)> sink);
// The sink in force (empty when none).
std::function<void(std::string_view)> DebugOutputCapture();

}  // namespace tbx::platform
