// Processor architecture (GetNativeSystemInfo: the machine's, not the
// emulated 32-bit view a WOW64 process gets from GetSystemInfo), system
// language (GetSystemDefaultLangID: the system locale's language, not the
// user interface language), thread id (GetCurrentThreadId).
#include <windows.h>

#include "platform/SystemInfo.h"
#include "platform/common/Backend.h"

namespace tbx::platform {

ProcessorArchitecture NativeProcessorArchitecture() {
  SYSTEM_INFO info{};
  ::GetNativeSystemInfo(&info);
  switch (info.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_INTEL:
      return ProcessorArchitecture::X86;
    case PROCESSOR_ARCHITECTURE_AMD64:
      return ProcessorArchitecture::X64;
    case PROCESSOR_ARCHITECTURE_ARM:
      return ProcessorArchitecture::Arm;
    case 12:  // PROCESSOR_ARCHITECTURE_ARM64, missing from older SDK headers
      return ProcessorArchitecture::Arm64;
    default:
      return ProcessorArchitecture::Other;
  }
}

std::uint32_t CurrentThreadId() { return static_cast<std::uint32_t>(::GetCurrentThreadId()); }

namespace backend {
std::uint16_t SystemLanguageId() { return static_cast<std::uint16_t>(::GetSystemDefaultLangID()); }
}  // namespace backend

}  // namespace tbx::platform
