// CAboutCS: the about box of a .NET host, and the code behind the native
// CAbout. Each object drives one about window of the user-interface library
// moltravo, created by the constructor with the process-wide tools provider
// (prompt texts and the licence agreement file, in the language of the most
// recently constructed about object).
//
// - The setters pass their argument to the window at once, unchanged
//   (SetCopyrightContent as the window's credits).
// - AddComponentBuildInfo / ClearListComponents change the component list;
//   Show hands the window that list itself (so it sees later changes) and
//   shows the dialog, then returns 0 whatever the dialog gave.
// - Nothing is caught: a failure of the window library reaches the caller.
// - Dispose (and Dispose(true) of a subclass) lets go of the window and the
//   list without closing the window; disposing again changes nothing.
//   Members other than Dispose throw std::logic_error once disposed.
// - Constructing a CAboutCS directly does not install the about-box
//   assembly loader; only the native CAbout does.
#pragma once

#include <memory>
#include <vector>

#include "ManagedString.h"
#include "TembrixExport.h"

namespace moltravo {
class IAboutWindow;
}
namespace Tembrix::Common::About {
class Component;
}

namespace Tembrix::Common {

class TBX_API CAboutCS {
 public:
  // No owner window.
  explicit CAboutCS(int iLanguage);
  // hwndMain is the owner window's handle, as a native handle (on a 32-bit
  // process its low 32 bits, as window handles are).
  CAboutCS(int iLanguage, long long hwndMain);  // 64-bit on every target
  // No finalizer: destruction does not dispose.
  virtual ~CAboutCS();
  CAboutCS(const CAboutCS&) = delete;
  CAboutCS& operator=(const CAboutCS&) = delete;

  void SetApplicationName(const tbx::ManagedString& szApplicationName);
  void SetBuildInfo(const tbx::ManagedString& szBuildNumer, const tbx::ManagedString& szBuildData);
  void SetLogoPicture(const tbx::ManagedString& szFilenameLogo);
  void SetIcon(const tbx::ManagedString& szFilenameIcon);
  void SetCopyrightContent(const tbx::ManagedString& szCopyright);
  void AddComponentBuildInfo(const tbx::ManagedString& szComponentName, int iBuildNumber,
                             const tbx::ManagedString& szBuildData);
  void ClearListComponents();
  int Show();
  void Dispose();

 protected:
  // true: lets go of the window and the list; false: nothing.
  virtual void Dispose(bool disposing);

 private:
  std::shared_ptr<moltravo::IAboutWindow> wndContent;
  std::shared_ptr<std::vector<std::shared_ptr<About::Component>>> _listComponents;
};

}  // namespace Tembrix::Common
