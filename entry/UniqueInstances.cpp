#include "entry/UniqueInstances.h"

#include "entry/ModuleObjects.h"

namespace Tembrix::Protection::Native {

tbx::entry::UniqueInstanceMap g_mapUniqueInstances TBX_MODULE_OBJECT(kUniqueInstances);

}  // namespace Tembrix::Protection::Native
