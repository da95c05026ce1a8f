#include "entry/UniqueInstances.h"

namespace Tembrix::Protection::Native {

std::map<std::wstring, TembrixInfo*> g_mapUniqueInstances;

}  // namespace Tembrix::Protection::Native
