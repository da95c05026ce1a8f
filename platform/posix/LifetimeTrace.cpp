// The lifetime trace's writer: getenv, then open, one write, close.
#include "platform/LifetimeTrace.h"

#if defined(TBX_TRACE_LIFETIME)
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace tbx::platform {

void TraceLifetime(const char* object, const char* event) noexcept {
  const char* path = std::getenv(kLifetimeTraceVariable);
  if (path == nullptr || *path == '\0') return;
  char line[256];
  const int length = std::snprintf(line, sizeof line, "%s: %s\n", object, event);
  if (length <= 0 || static_cast<unsigned>(length) >= sizeof line) return;
  const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  [[maybe_unused]] const ssize_t written = ::write(fd, line, static_cast<size_t>(length));
  ::close(fd);
}

}  // namespace tbx::platform
#endif
