// The failures of the runtime layer, after the .NET exceptions they stand
// for. Message() is the wide text; what() gives it as UTF-8.
#pragma once

#include <stdexcept>
#include <string>

namespace tbx::runtime {

class RuntimeException : public std::runtime_error {
 public:
  explicit RuntimeException(const std::wstring& message);
  const std::wstring& Message() const noexcept { return message_; }

 private:
  std::wstring message_;
};

// No file at a path, or an assembly that nothing could find.
class FileNotFoundException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

// A file that is not a loadable module.
class BadImageFormatException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

// An assembly name that cannot be parsed.
class FileLoadException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

}  // namespace tbx::runtime
