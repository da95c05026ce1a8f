#include "platform/Paths.h"

namespace tbx::platform {
wchar_t PathSeparator() { return L'\\'; }
}  // namespace tbx::platform
