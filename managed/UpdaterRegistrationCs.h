// Registration with the updater tool for .NET-style hosts: the same single
// attempt per process that every entry object's construction makes (see
// the updater registration of the entry object); silent in every case.
#pragma once

#include "TembrixExport.h"

namespace Tembrix::Protection::Managed {

class TBX_API UpdaterRegistrationCs {
 public:
  static void RegisterWithUpdater();

  UpdaterRegistrationCs() = delete;
};

}  // namespace Tembrix::Protection::Managed
