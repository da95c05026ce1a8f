// Environment variables through the C runtime (_wdupenv_s), which is where
// the component reads them; a change goes to both the runtime's copy
// (_wputenv) and the process environment (SetEnvironmentVariableW) so that
// started processes see it too.
//
// The runtime cannot hold a variable set to the empty text (_wputenv takes
// "NAME=" as a removal); such a variable is answered from the process
// environment, so that set-but-empty reads the same as on POSIX.
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>

#include "platform/Environment.h"
#include "platform/common/Backend.h"

namespace tbx::platform {
namespace {

// _wdupenv_s is exported by the system's msvcrt.dll (the runtime this
// build links against) but missing from mingw-w64's import library for it,
// which keeps to the oldest msvcrt; it is looked up once in the loaded
// runtime. Without it (a very old msvcrt), the runtime's own _wgetenv
// gives the same answer, copied here.
using DupEnv = errno_t(__cdecl*)(wchar_t**, std::size_t*, const wchar_t*);

DupEnv ResolveDupEnv() {
  HMODULE runtime = ::GetModuleHandleW(L"msvcrt.dll");
  if (runtime == nullptr) return nullptr;
  return reinterpret_cast<DupEnv>(reinterpret_cast<void*>(::GetProcAddress(runtime, "_wdupenv_s")));
}

errno_t DuplicateEnvironmentValue(wchar_t** copy, std::size_t* length, const wchar_t* name) {
  static const DupEnv dupenv = ResolveDupEnv();
  if (dupenv != nullptr) return dupenv(copy, length, name);
  *copy = nullptr;
  *length = 0;
  const wchar_t* value = ::_wgetenv(name);
  if (value == nullptr) return 0;
  *copy = ::_wcsdup(value);
  if (*copy == nullptr) return ENOMEM;
  *length = std::wcslen(value) + 1;
  return 0;
}

bool SetInProcessButEmpty(const std::wstring& name) {
  wchar_t probe[1];
  ::SetLastError(ERROR_SUCCESS);
  const DWORD length = ::GetEnvironmentVariableW(name.c_str(), probe, 1);
  return length == 0 && ::GetLastError() == ERROR_SUCCESS;
}

}  // namespace

std::optional<std::wstring> GetEnvironmentValue(const std::wstring& name) {
  if (name.empty()) return std::nullopt;
  wchar_t* copy = nullptr;
  std::size_t length = 0;
  if (DuplicateEnvironmentValue(&copy, &length, name.c_str()) != 0) {
    std::free(copy);
    return std::nullopt;
  }
  if (copy == nullptr) {
    if (SetInProcessButEmpty(name)) return std::wstring();
    return std::nullopt;
  }
  std::wstring value(copy);
  std::free(copy);
  return value;
}

void SetEnvironmentValue(const std::wstring& name, const std::optional<std::wstring>& value) {
  if (name.empty() || name.find(L'=') != std::wstring::npos) return;
  ::SetEnvironmentVariableW(name.c_str(), value ? value->c_str() : nullptr);
  const std::wstring assignment = name + L"=" + (value ? *value : std::wstring());
  ::_wputenv(assignment.c_str());
  // _wputenv("NAME=") removed the runtime's copy; restore an empty value
  // in the process environment, which it may have removed too.
  if (value && value->empty()) ::SetEnvironmentVariableW(name.c_str(), L"");
  detail::NoteEnvironmentChanged();
}

}  // namespace tbx::platform
