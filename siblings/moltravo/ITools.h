// Stand-in of the user-interface library moltravo: the interface through
// which an about window asks its host for texts and files.
#pragma once

#include <vector>

#include "managed/ManagedString.h"

namespace Tembrix::Common::About {

class ITools {
 public:
  virtual ~ITools() = default;

  // The host's localised text of prompt number idString (possibly empty).
  virtual tbx::ManagedString getPrompt(int idString) = 0;
  // The same text, or `fallback` when the host has none.
  virtual tbx::ManagedString getPrompt(int idString, const tbx::ManagedString& fallback) = 0;
  // The full path of the end-user licence agreement file to show.
  virtual tbx::ManagedString GetEulaFilename() = 0;

  // Further questions a window may ask; a host with nothing to say gives
  // the empty answers (empty text or list, false, zero, nothing done).
  virtual tbx::ManagedString GetHelpFilename() = 0;
  virtual std::vector<tbx::ManagedString> GetLicenseeLines() = 0;
  virtual bool IsLicenseActivated() = 0;
  virtual int GetLicenseDaysLeft() = 0;
  virtual void OnHyperlinkClicked(const tbx::ManagedString& url) = 0;
};

}  // namespace Tembrix::Common::About
