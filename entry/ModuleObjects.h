// The component's namespace-scope objects and their start-up order.
//
// Module start-up builds them in the order of ModuleObject below and the
// exit list destroys them in the reverse order, whatever order the linker
// puts their source files in: each definition carries its rank as a GCC
// initialisation priority (TBX_MODULE_OBJECT), and the linker sorts the
// start-up code of all object files by that priority on ELF and on PE.
// They are built when the library is loaded, so before the first exported
// call proceeds, and before every function-local singleton, which are
// therefore all destroyed first. Each object stays in the source file of
// its subsystem (the sign-in values private to theirs).
//
// Nothing else of the component is a namespace-scope object with a
// constructor or destructor: constants are constant-initialised text.
#pragma once

namespace tbx::entry {

// Priorities 0-100 belong to the C++ runtime; ours start above them.
enum class ModuleObject : int {
  kEndOfExitList = 1000,  // test builds only: notes what is left at the end of the exit list
  kUniqueInstances,       // g_mapUniqueInstances (entry/UniqueInstances.cpp)
  // The eleven sign-in configuration values (signin/SignInConfiguration.cpp).
  kClientId,
  kPolicySignUpSignIn,
  kPolicyResetPassword,
  kQuorvaneApiTestUrl,
  kQuorvaneApiUrl,
  kSessionsApiTestUrl,
  kSessionsApiUrl,
  kQuorvaneApiScope,
  kQuorvaneApiTestScope,
  kSessionApiScope,
  kSessionApiTestScope,
};

}  // namespace tbx::entry

#define TBX_MODULE_OBJECT(rank) __attribute__((init_priority(static_cast<int>(::tbx::entry::ModuleObject::rank))))
