// Debugger output on POSIX: silent unless TEMBRIX_DEBUG_OUTPUT is "stderr".
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/common/Backend.h"

namespace tbx::platform::backend {

void SystemDebugOutput(const char* text) {
  const char* target = std::getenv("TEMBRIX_DEBUG_OUTPUT");
  if (target == nullptr || std::strcmp(target, "stderr") != 0) return;
  // One write per message keeps messages of several threads apart.
  std::string_view rest(text);
  while (!rest.empty()) {
    const ssize_t written = ::write(STDERR_FILENO, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace tbx::platform::backend
