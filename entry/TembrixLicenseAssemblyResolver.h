// The module's assembly resolver: while registered, its handler answers the
// current domain's assembly-resolve requests for the sibling libraries
// ("moltravo", "TembrixAnalytics", "TembrixWeb", "Brisquel", each also with
// ".net", compared exactly) from the requesting assembly's folder, and, for
// a requester whose file name begins with "Tembrix", requests for
// libraries whose names begin with "Microsoft.Identity" from the
// target-framework folder beside the requester (net48 for a requester
// built for ".NETFramework,Version=4.8"; see TargetFrameworkName.h). A
// request without requester (or one without location) is served from the
// component's own folder.
//
// Files are "<folder><separator><name><module suffix>": on Windows exactly
// "<folder>\<name>.dll". Anything the handler cannot work out answers null
// ("not mine"); a candidate file that exists but fails to load raises its
// load failure to the code whose load raised the event.
//
// One flag, not a count: every entry object's construction registers, the
// first destruction of any entry object unregisters. Registration and
// removal are serialised by a lock (entry objects may be made on several
// threads).
#pragma once

class TembrixLicenseAssemblyResolver {
 public:
  // True when the handler was added now, false when it already was.
  static bool RegisterResolver();
  // True when the handler was removed now, false when it was not added.
  static bool UnregisterResolver();
  static bool IsRegistered();

  TembrixLicenseAssemblyResolver() = delete;

 private:
  static bool s_bRegistered;
};
