// The lifetime trace's writer: GetEnvironmentVariableW, then CreateFileW
// for appending, one WriteFile, CloseHandle.
#include "platform/LifetimeTrace.h"

#if defined(TBX_TRACE_LIFETIME)
#include <windows.h>

#include <cstdio>

namespace tbx::platform {

void TraceLifetime(const char* object, const char* event) noexcept {
  wchar_t name[sizeof kLifetimeTraceVariable];  // the ASCII name, widened
  for (unsigned i = 0; i < sizeof kLifetimeTraceVariable; ++i) name[i] = kLifetimeTraceVariable[i];
  wchar_t path[MAX_PATH * 4];
  const DWORD pathLength = ::GetEnvironmentVariableW(name, path, MAX_PATH * 4);
  if (pathLength == 0 || pathLength >= MAX_PATH * 4) return;
  char line[256];
  const int length = std::snprintf(line, sizeof line, "%s: %s\n", object, event);
  if (length <= 0 || static_cast<unsigned>(length) >= sizeof line) return;
  const HANDLE file = ::CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, line, static_cast<DWORD>(length), &written, nullptr);
  ::CloseHandle(file);
}

}  // namespace tbx::platform
#endif
