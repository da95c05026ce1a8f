// Stand-in of the user-interface library moltravo: an about window, as
// AboutWindowFactory::CreateAboutWindow returns it.
#pragma once

#include <memory>
#include <optional>

#include "managed/ManagedString.h"
#include "moltravo/Component.h"

namespace moltravo {

class IAboutWindow {
 public:
  virtual ~IAboutWindow() = default;

  virtual void SetApplicationName(const tbx::ManagedString& applicationName) = 0;
  virtual void SetBuildInfo(const tbx::ManagedString& buildNumber, const tbx::ManagedString& buildDate) = 0;
  virtual void SetLogoPicture(const tbx::ManagedString& fileName) = 0;
  virtual void SetIcon(const tbx::ManagedString& fileName) = 0;
  virtual void SetCreditsContent(const tbx::ManagedString& credits) = 0;
  // The window keeps the list itself, not a copy.
  virtual void SetListComponents(const std::shared_ptr<Tembrix::Common::About::ComponentList>& components) = 0;
  // Shows the window as a dialog; the dialog's result (true: closed with
  // its button, false: cancelled, null: no result).
  virtual std::optional<bool> TriggerShowDialog() = 0;
};

}  // namespace moltravo
