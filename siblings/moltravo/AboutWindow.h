// The about-window stand-in's window (see AboutWindowFactory.h for what it
// does). Internal to the stand-in: callers see IAboutWindow.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "moltravo/AboutWindowFactory.h"
#include "moltravo/AboutWindowRecorder.h"

namespace moltravo {

class AboutWindow final : public IAboutWindow {
 public:
  AboutWindow(std::shared_ptr<Tembrix::Common::About::ITools> tools, NativeWindowHandle owner);

  void SetApplicationName(const tbx::ManagedString& applicationName) override;
  void SetBuildInfo(const tbx::ManagedString& buildNumber, const tbx::ManagedString& buildDate) override;
  void SetLogoPicture(const tbx::ManagedString& fileName) override;
  void SetIcon(const tbx::ManagedString& fileName) override;
  void SetCreditsContent(const tbx::ManagedString& credits) override;
  void SetListComponents(const std::shared_ptr<Tembrix::Common::About::ComponentList>& components) override;
  std::optional<bool> TriggerShowDialog() override;

 private:
  void Record(const char* member, std::vector<tbx::ManagedString> args,
              std::shared_ptr<Tembrix::Common::About::ComponentList> list = nullptr) const;

  std::shared_ptr<Tembrix::Common::About::ITools> tools_;
  int id_;
  ShownDialog shown_;  // what the window shows; the tools' answers are added at each showing
  std::shared_ptr<Tembrix::Common::About::ComponentList> list_;
};

}  // namespace moltravo
