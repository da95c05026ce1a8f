// The application domain of the runtime layer, standing in for the .NET
// one: the process has one current domain, with its assembly-resolve event
// and its list of loaded assemblies.
//
// - Resolve event: handlers are called in the order they were added until
//   one answers with an assembly; null from every handler (or none added)
//   is no answer. A handler may be added more than once; a removal takes
//   away its most recently added copy. Handlers run on the caller's thread,
//   outside the domain's lock, so they may load assemblies themselves; an
//   exception of a handler reaches the code whose load raised the event.
// - LoadFrom(path) loads the module file for real (LoadLibraryW / dlopen)
//   and lists it once: loading the same file again gives the same assembly.
// - Load(name) looks for "<simple name><module suffix>" in the host
//   program's folder and, when nothing is there, raises the resolve event.
// - GetAssemblies lists the component's own assembly first (see
//   ComponentAssembly), then the loaded ones in the order they were loaded.
//
// Every operation takes the domain's lock; any thread.
#pragma once

#include <mutex>
#include <vector>

#include "runtime/Assembly.h"

namespace tbx::runtime {

class ResolveEventArgs {
 public:
  ResolveEventArgs(ManagedString name, AssemblyRef requestingAssembly)
      : name_(std::move(name)), requestingAssembly_(std::move(requestingAssembly)) {}
  // The requested assembly's display name (may be null).
  const ManagedString& Name() const { return name_; }
  // The assembly whose load asked for it, or null.
  const AssemblyRef& RequestingAssembly() const { return requestingAssembly_; }

 private:
  ManagedString name_;
  AssemblyRef requestingAssembly_;
};

// An answer, or null for "not mine".
using ResolveEventHandler = AssemblyRef (*)(const void* sender, const ResolveEventArgs* args);

class AppDomain {
 public:
  // The process's domain; never destroyed.
  static AppDomain& CurrentDomain();

  // The component's own assembly: its module file (platform::ComponentModuleFile
  // at the time of the call) with the component's target framework,
  // ".NETFramework,Version=4.8".
  static AssemblyRef ComponentAssembly();

  void AddAssemblyResolve(ResolveEventHandler handler);
  void RemoveAssemblyResolve(ResolveEventHandler handler);
  bool HasAssemblyResolve(ResolveEventHandler handler) const;
  // Raises the event (this domain is the sender); the first answer, or null.
  AssemblyRef OnAssemblyResolve(const ManagedString& name, const AssemblyRef& requestingAssembly);

  std::vector<AssemblyRef> GetAssemblies() const;

  // FileNotFoundException when no file is at the path (or it is a folder),
  // BadImageFormatException when it cannot be loaded as a module.
  AssemblyRef LoadFrom(const std::wstring& path);
  // FileLoadException for an invalid name, FileNotFoundException (naming
  // the assembly) when neither the host's folder nor a handler has it.
  AssemblyRef Load(const ManagedString& assemblyName, const AssemblyRef& requestingAssembly = nullptr);

  AppDomain(const AppDomain&) = delete;
  AppDomain& operator=(const AppDomain&) = delete;

 private:
  AppDomain() = default;

  mutable std::mutex lock_;
  std::vector<ResolveEventHandler> handlers_;
  std::vector<std::pair<void*, AssemblyRef>> loaded_;  // by module handle
};

}  // namespace tbx::runtime
