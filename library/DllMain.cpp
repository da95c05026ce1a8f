// The DLL's load and unload handler, called by the C runtime's entry point
// after the runtime has initialised itself (and, at process attach, built
// the static objects of the runtime libraries; the component's own
// process-wide objects are built on first use, not here).
//
// It only turns off the per-thread attach and detach calls. At process
// detach it does nothing: the C runtime then runs the module's exit list,
// once, whether the detach comes from FreeLibrary or from the process
// ending. Windows honours the request only for a module without static
// thread-local storage; a mingw-w64 DLL has a TLS directory (its runtime's
// TLS callbacks clean up thread-local data at thread exit), so there the
// calls keep coming and this handler just answers them.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(module);
  return TRUE;
}
