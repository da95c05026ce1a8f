#include "entry/CLoaderAssembly.h"

// Placeholder until the runtime layer exists: installing the loader needs the
// process's assembly-resolve event.
void CLoaderAssembly::Init() {}
