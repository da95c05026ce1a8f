// The shared library's own translation unit: everything else comes from
// the subsystem libraries linked whole.
namespace tbx {
[[maybe_unused]] static const char kComponentName[] = "TembrixInfo2";
}
