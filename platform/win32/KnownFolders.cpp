// Known folders from the shell: SHGetKnownFolderPath for local and common
// application data, SHGetFolderPathW for the 32-bit common program files
// (it has no known-folder id that answers the same on 32- and 64-bit
// systems).
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/common/Backend.h"

namespace tbx::platform::backend {
namespace {

std::optional<std::wstring> FromKnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  const HRESULT hr = ::SHGetKnownFolderPath(id, 0, nullptr, &path);
  std::optional<std::wstring> result;
  if (SUCCEEDED(hr) && path != nullptr) result = std::wstring(path);
  // Freed whether or not the call succeeded, as the shell asks.
  ::CoTaskMemFree(path);
  return result;
}

}  // namespace

std::optional<std::wstring> SystemKnownFolderPath(KnownFolder folder) {
  switch (folder) {
    case KnownFolder::LocalAppData:
      return FromKnownFolder(FOLDERID_LocalAppData);
    case KnownFolder::CommonAppData:
      return FromKnownFolder(FOLDERID_ProgramData);
    case KnownFolder::CommonProgramFilesX86: {
      wchar_t path[MAX_PATH] = {};
      if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES_COMMONX86, nullptr, SHGFP_TYPE_CURRENT, path)))
        return std::nullopt;
      return std::wstring(path);
    }
  }
  return std::nullopt;
}

}  // namespace tbx::platform::backend
