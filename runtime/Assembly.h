// An assembly of the runtime layer: a module file the current domain loaded
// (AppDomain::LoadFrom), or the description of one it did not load.
//
// How a module carries its target framework: it exports the C function
//   extern "C" const char* TbxAssemblyTargetFramework(void);
// returning the UTF-8 text of its target-framework attribute (for instance
// ".NETFramework,Version=4.8"), or null for an attribute without a value. A
// module without that export has no target-framework attribute.
//
// The simple name of a loaded module is its file name without the last
// extension (moltravo.net.dll and moltravo.net.so are "moltravo.net").
#pragma once

#include <memory>
#include <string>

#include "managed/ManagedString.h"

namespace tbx::runtime {

// The descriptor export named above.
inline constexpr const char kTargetFrameworkExport[] = "TbxAssemblyTargetFramework";

class Assembly {
 public:
  // `module` is the handle of the loaded module file, null for a
  // description of an assembly this layer did not load.
  Assembly(std::wstring simpleName, ManagedString location, ManagedString targetFramework, void* module = nullptr);

  const std::wstring& SimpleName() const { return simpleName_; }
  // The full path of the file, or null.
  const ManagedString& Location() const { return location_; }
  // The text of the target-framework attribute, null without one.
  const ManagedString& TargetFramework() const { return targetFramework_; }
  // An exported function or object of the module, or null.
  void* FindExport(const char* name) const;

 private:
  std::wstring simpleName_;
  ManagedString location_;
  ManagedString targetFramework_;
  void* module_;
};

using AssemblyRef = std::shared_ptr<Assembly>;

}  // namespace tbx::runtime
