#include "managed/UpdaterRegistrationCs.h"

#include "entry/UpdaterRegistration.h"

namespace Tembrix::Protection::Managed {

void UpdaterRegistrationCs::RegisterWithUpdater() { Native::UpdaterRegistration::RegisterWithUpdater(); }

}  // namespace Tembrix::Protection::Managed
