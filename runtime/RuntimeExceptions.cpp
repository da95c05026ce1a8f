#include "runtime/RuntimeExceptions.h"

#include "platform/Text.h"

namespace tbx::runtime {

RuntimeException::RuntimeException(const std::wstring& message)
    : std::runtime_error(platform::ToUtf8(message)), message_(message) {}

}  // namespace tbx::runtime
