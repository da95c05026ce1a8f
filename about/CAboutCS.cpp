#include "managed/CAboutCS.h"

#include <stdexcept>

#include "about/CToolsLink.h"
#include "moltravo/AboutWindowFactory.h"
#include "moltravo/Component.h"

namespace Tembrix::Common {

using tbx::ManagedString;

namespace {

std::shared_ptr<moltravo::IAboutWindow> NewAboutWindow(int iLanguage, moltravo::NativeWindowHandle owner) {
  g_iLanguage.store(iLanguage, std::memory_order_relaxed);
  return moltravo::AboutWindowFactory::CreateAboutWindow(CToolsLink::getInstance(), owner);
}

// What a disposed object no longer has.
template <typename T>
T& Live(const std::shared_ptr<T>& held) {
  if (!held) throw std::logic_error("CAboutCS: used after Dispose");
  return *held;
}

}  // namespace

CAboutCS::CAboutCS(int iLanguage) : CAboutCS(iLanguage, 0) {}

// A window handle only ever uses the low 32 bits, so truncating to a 32-bit
// process's handle width keeps it.
CAboutCS::CAboutCS(int iLanguage, long long hwndMain)
    : wndContent(NewAboutWindow(iLanguage, static_cast<moltravo::NativeWindowHandle>(hwndMain))),
      _listComponents(std::make_shared<About::ComponentList>()) {}

CAboutCS::~CAboutCS() = default;

void CAboutCS::SetApplicationName(const ManagedString& szApplicationName) {
  Live(wndContent).SetApplicationName(szApplicationName);
}

void CAboutCS::SetBuildInfo(const ManagedString& szBuildNumer, const ManagedString& szBuildData) {
  Live(wndContent).SetBuildInfo(szBuildNumer, szBuildData);
}

void CAboutCS::SetLogoPicture(const ManagedString& szFilenameLogo) { Live(wndContent).SetLogoPicture(szFilenameLogo); }

void CAboutCS::SetIcon(const ManagedString& szFilenameIcon) { Live(wndContent).SetIcon(szFilenameIcon); }

void CAboutCS::SetCopyrightContent(const ManagedString& szCopyright) { Live(wndContent).SetCreditsContent(szCopyright); }

void CAboutCS::AddComponentBuildInfo(const ManagedString& szComponentName, int iBuildNumber,
                                     const ManagedString& szBuildData) {
  auto component = std::make_shared<About::Component>();
  component->Name = szComponentName;
  component->Build = iBuildNumber;
  component->Date = szBuildData;
  Live(_listComponents).push_back(std::move(component));
}

void CAboutCS::ClearListComponents() { Live(_listComponents).clear(); }

int CAboutCS::Show() {
  Live(_listComponents);  // a disposed object has no list to hand over
  Live(wndContent).SetListComponents(_listComponents);
  wndContent->TriggerShowDialog();
  return 0;
}

void CAboutCS::Dispose() { Dispose(true); }

void CAboutCS::Dispose(bool disposing) {
  if (!disposing) return;
  wndContent.reset();
  _listComponents.reset();
}

}  // namespace Tembrix::Common
