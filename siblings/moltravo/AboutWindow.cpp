#include "moltravo/AboutWindow.h"

#include <utility>

#include "moltravo/AboutTextRendering.h"

namespace moltravo {

using tbx::ManagedString;

AboutWindow::AboutWindow(std::shared_ptr<Tembrix::Common::About::ITools> tools, NativeWindowHandle owner)
    : tools_(std::move(tools)), id_(AboutWindowRecorder::RecordCreation({0, tools_, owner})) {
  shown_.window = id_;
}

void AboutWindow::Record(const char* member, std::vector<ManagedString> args,
                         std::shared_ptr<Tembrix::Common::About::ComponentList> list) const {
  AboutWindowRecorder::RecordCall({id_, member, std::move(args), std::move(list)});
}

void AboutWindow::SetApplicationName(const ManagedString& applicationName) {
  Record("SetApplicationName", {applicationName});
  shown_.applicationName = applicationName;
}

void AboutWindow::SetBuildInfo(const ManagedString& buildNumber, const ManagedString& buildDate) {
  Record("SetBuildInfo", {buildNumber, buildDate});
  shown_.buildNumber = buildNumber;
  shown_.buildDate = buildDate;
}

void AboutWindow::SetLogoPicture(const ManagedString& fileName) {
  Record("SetLogoPicture", {fileName});
  shown_.logo = fileName;
}

void AboutWindow::SetIcon(const ManagedString& fileName) {
  Record("SetIcon", {fileName});
  shown_.icon = fileName;
}

void AboutWindow::SetCreditsContent(const ManagedString& credits) {
  Record("SetCreditsContent", {credits});
  shown_.credits = credits;
}

void AboutWindow::SetListComponents(const std::shared_ptr<Tembrix::Common::About::ComponentList>& components) {
  Record("SetListComponents", {}, components);
  list_ = components;
}

std::optional<bool> AboutWindow::TriggerShowDialog() {
  Record("TriggerShowDialog", {});
  ShownDialog shown = shown_;
  if (tools_) {
    shown.title = tools_->getPrompt(kAboutTitlePrompt, ManagedString(L"About"));
    shown.button = tools_->getPrompt(kAboutButtonPrompt, ManagedString(L"OK"));
    shown.eulaFile = tools_->GetEulaFilename();
  }
  shown.hasList = list_ != nullptr;
  if (list_) {
    for (const auto& component : *list_) {
      if (component) shown.components.push_back(*component);
    }
  }
  shown.text = RenderAboutText(shown);
  WriteAboutText(shown.text);
  AboutWindowRecorder::RecordShown(std::move(shown));
  return AboutWindowRecorder::DialogResult();
}

}  // namespace moltravo
