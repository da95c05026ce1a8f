// The registry of unique entry objects: application name (exact,
// case-sensitive) to its entry object. The first of the component's
// namespace-scope objects (entry/ModuleObjects.h): built empty at module
// start-up, destroyed at unload after every other. It owns its keys only:
// the entry objects it points to are never deleted (they are also kept in
// KeptObjects.h's list). No lock: GetUniqueInstance is not called from two
// threads at once.
#pragma once

#include <map>
#include <string>

#include "TembrixInfo.h"
#include "platform/LifetimeTrace.h"

namespace tbx::entry {

struct UniqueInstanceMap : std::map<std::wstring, Tembrix::Protection::Native::TembrixInfo*> {
  platform::LifetimeMark mark{"unique-instance map"};
};

}  // namespace tbx::entry

namespace Tembrix::Protection::Native {

extern tbx::entry::UniqueInstanceMap g_mapUniqueInstances;

}  // namespace Tembrix::Protection::Native
