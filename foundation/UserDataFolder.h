// The user's local application-data folder. The folder is neither created
// nor checked; callers append their own sub-folders.
#pragma once

#include <string>

// strUserData is cleared first; true with the folder's full path, false
// (strUserData empty) when the system gives no path.
bool GetUserDataFolder(std::wstring& strUserData);
