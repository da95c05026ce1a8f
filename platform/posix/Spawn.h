// The POSIX backend's hidden start, shared by StartHiddenProcess and
// StartHiddenCommand (not part of the interface).
#pragma once

#include <string>
#include <vector>

namespace tbx::platform::posix {

// Starts `file` (searched on PATH when searchPath) with the argument vector
// `args`: standard streams on /dev/null, no other inherited descriptors,
// default signals, a new session; a detached thread reaps the child.
bool SpawnHidden(const std::wstring& file, const std::vector<std::wstring>& args, bool searchPath);

}  // namespace tbx::platform::posix
