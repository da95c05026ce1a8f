// Debugger output on Windows: OutputDebugStringA, always.
#include <windows.h>

#include "platform/common/Backend.h"

namespace tbx::platform::backend {

void SystemDebugOutput(const char* text) { ::OutputDebugStringA(text); }

}  // namespace tbx::platform::backend
