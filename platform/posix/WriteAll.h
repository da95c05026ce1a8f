// Writing a whole buffer to a file descriptor, POSIX backend only.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace tbx::platform::posix {

// Loops over short writes and EINTR; false on any other failure.
inline bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace tbx::platform::posix
