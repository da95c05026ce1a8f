// Lifetime trace of process-wide objects, for tests of the order in which
// they are built and destroyed. Built in only when the build defines
// TBX_TRACE_LIFETIME (CMake option of the same name, on in builds with the
// test suite); otherwise TBX_LIFETIME_TRACE compiles to nothing.
//
// While the variable TEMBRIX_LIFETIME_TRACE names a file, each
// TBX_LIFETIME_TRACE("prompt table", "built") appends the line
// "prompt table: built" to it, in one write. The writer keeps no state and
// allocates nothing, so destructors run from the exit list, at unload or
// at process exit, can call it after every other object is gone.
//
// LifetimeMark, a member of a process-wide object, writes "<name>: built"
// when it is built and "<name>: destroyed" when it is destroyed; without
// the trace it is an empty object with nothing to destroy.
#pragma once

namespace tbx::platform {

inline constexpr char kLifetimeTraceVariable[] = "TEMBRIX_LIFETIME_TRACE";

#if defined(TBX_TRACE_LIFETIME)
void TraceLifetime(const char* object, const char* event) noexcept;

class LifetimeMark {
 public:
  explicit LifetimeMark(const char* name) noexcept : name_(name) { TraceLifetime(name_, "built"); }
  ~LifetimeMark() { TraceLifetime(name_, "destroyed"); }
  LifetimeMark(const LifetimeMark&) = delete;
  LifetimeMark& operator=(const LifetimeMark&) = delete;

 private:
  const char* name_;
};
#else
class LifetimeMark {
 public:
  explicit constexpr LifetimeMark(const char*) noexcept {}
  LifetimeMark(const LifetimeMark&) = delete;
  LifetimeMark& operator=(const LifetimeMark&) = delete;
};
#endif

}  // namespace tbx::platform

#if defined(TBX_TRACE_LIFETIME)
#define TBX_LIFETIME_TRACE(object, event) ::tbx::platform::TraceLifetime(object, event)
#else
#define TBX_LIFETIME_TRACE(object, event) static_cast<void>(0)
#endif
