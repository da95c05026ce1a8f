// Whole reads and writes on a file descriptor, POSIX backend only.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <string>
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

// Appends everything up to the end of the file to `out`; false on a read
// error or once more than maxBytes have come. The descriptor stays open.
inline bool ReadAll(int fd, std::string& out, std::size_t maxBytes = static_cast<std::size_t>(-1)) {
  char buffer[65536];
  std::size_t total = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    total += static_cast<std::size_t>(got);
    if (total > maxBytes) return false;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace tbx::platform::posix
