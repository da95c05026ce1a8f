// Processor architecture (uname), system language (the locale named by
// LC_ALL, else LC_MESSAGES, else LANG, the first one set and not empty),
// thread id (gettid, asked once per thread).
#include <pthread.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/SystemInfo.h"
#include "platform/common/Backend.h"

namespace tbx::platform {

ProcessorArchitecture NativeProcessorArchitecture() {
  utsname names{};
  if (::uname(&names) != 0) return ProcessorArchitecture::Other;
  const std::string machine = names.machine;
  if (machine == "x86_64" || machine == "amd64") return ProcessorArchitecture::X64;
  if (machine == "i386" || machine == "i486" || machine == "i586" || machine == "i686" || machine == "x86")
    return ProcessorArchitecture::X86;
  if (machine == "aarch64" || machine == "arm64" || machine == "aarch64_be")
    return ProcessorArchitecture::Arm64;
  if (machine.rfind("arm", 0) == 0) return ProcessorArchitecture::Arm;
  return ProcessorArchitecture::Other;
}

namespace {

// A thread's id never changes, so it is asked of the system once per
// thread (0: not asked yet; no running thread has id 0). The one thread of
// a forked child is a new thread with the id of the parent's, so the
// child forgets it.
thread_local std::uint32_t t_threadId = 0;

void ForgetThreadIdInChild() { t_threadId = 0; }

}  // namespace

std::uint32_t CurrentThreadId() {
  if (t_threadId == 0) {
    static const int forgetInChild = ::pthread_atfork(nullptr, nullptr, &ForgetThreadIdInChild);
    static_cast<void>(forgetInChild);
    t_threadId = static_cast<std::uint32_t>(::gettid());
  }
  return t_threadId;
}

namespace backend {
std::uint16_t SystemLanguageId() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return LanguageIdFromLocaleName(value);
  }
  return 0;
}
}  // namespace backend

}  // namespace tbx::platform
