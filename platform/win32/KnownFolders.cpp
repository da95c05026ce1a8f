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

std::optional<std::wstring> FromFolderId(int csidl, DWORD type) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathW(nullptr, csidl, nullptr, type, path))) return std::nullopt;
  return std::wstring(path);
}

}  // namespace

std::optional<std::wstring> SystemKnownFolderPath(KnownFolder folder) {
  switch (folder) {
    case KnownFolder::LocalAppData:
      return FromKnownFolder(FOLDERID_LocalAppData);
    case KnownFolder::CommonAppData:
      return FromKnownFolder(FOLDERID_ProgramData);
    case KnownFolder::CommonProgramFilesX86:
      return FromFolderId(CSIDL_PROGRAM_FILES_COMMONX86, SHGFP_TYPE_CURRENT);
  }
  return std::nullopt;
}

bool SystemKnownFolderPathIs(KnownFolder folder, const std::wstring& path) {
  const std::optional<std::wstring> current = SystemKnownFolderPath(folder);
  return current && *current == path;
}

std::optional<std::wstring> SystemKnownFolderDefaultPath(KnownFolder folder) {
  if (folder == KnownFolder::CommonProgramFilesX86) return FromFolderId(CSIDL_PROGRAM_FILES_COMMONX86, SHGFP_TYPE_DEFAULT);
  return SystemKnownFolderPath(folder);
}

}  // namespace tbx::platform::backend
