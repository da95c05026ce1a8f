// The registry of unique entry objects: application name (exact,
// case-sensitive) to its entry object. A namespace-scope object, built
// empty at module start-up before any other of the component's
// namespace-scope objects that are linked after it, destroyed at unload
// last among them. It owns its keys only: the entry objects it points to
// are never deleted (they are also kept in KeptObjects.h's list). No lock:
// GetUniqueInstance is not called from two threads at once.
#pragma once

#include <map>
#include <string>

#include "TembrixInfo.h"

namespace Tembrix::Protection::Native {

extern std::map<std::wstring, TembrixInfo*> g_mapUniqueInstances;

}  // namespace Tembrix::Protection::Native
