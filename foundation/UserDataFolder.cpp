#include "foundation/UserDataFolder.h"

#include "platform/KnownFolders.h"

bool GetUserDataFolder(std::wstring& strUserData) {
  strUserData.clear();
  std::optional<std::wstring> path =
      tbx::platform::GetKnownFolderPath(tbx::platform::KnownFolder::LocalAppData);
  if (!path) return false;
  strUserData = std::move(*path);
  return true;
}
