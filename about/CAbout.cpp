// The native about box: a facade over the CAboutCS kept for each live
// CAbout in the process-wide instance map, keyed by the object's address.
#include "CAbout.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "entry/CLoaderAssembly.h"
#include "managed/CAboutCS.h"
#include "platform/LifetimeTrace.h"

namespace Tembrix::Common {
namespace {

// The about boxes of the live native objects. The lock guards the map
// only; calls into a box run outside it, so a dialog that is open does not
// hold up other threads' about boxes.
struct AboutInstances {
  tbx::platform::LifetimeMark mark{"about-box map"};  // first: destroyed after the boxes are released
  std::mutex mutex;
  std::map<const CAbout*, std::shared_ptr<CAboutCS>> map;
};

// Built on first use (after the assembly loader) under the thread-safe
// guard of a function-local static, built again on the next use when its
// construction throws; released at unload with every box still in it.
AboutInstances& GetInstancesAbout() {
  static AboutInstances allAboutInstances;
  return allAboutInstances;
}

// The about box of `about`, or null when it has none.
std::shared_ptr<CAboutCS> FindAbout(const CAbout* about) {
  AboutInstances& instances = GetInstancesAbout();
  std::lock_guard lock(instances.mutex);
  const auto found = instances.map.find(about);
  return found != instances.map.end() ? found->second : nullptr;
}

tbx::ManagedString Text(const wchar_t* text) { return std::wstring(text ? text : L""); }

}  // namespace

CAbout::CAbout(int iLanguage) {
  CLoaderAssembly::Init();
  AboutInstances& instances = GetInstancesAbout();
  auto about = std::make_shared<CAboutCS>(iLanguage);
  std::lock_guard lock(instances.mutex);
  instances.map[this] = std::move(about);
}

CAbout::~CAbout() {
  AboutInstances& instances = GetInstancesAbout();
  std::shared_ptr<CAboutCS> released;  // let go of outside the lock
  std::lock_guard lock(instances.mutex);
  const auto found = instances.map.find(this);
  if (found == instances.map.end()) return;
  released = std::move(found->second);
  instances.map.erase(found);
}

void CAbout::SetApplicationName(const wchar_t* szApplicationName) {
  if (auto about = FindAbout(this)) about->SetApplicationName(Text(szApplicationName));
}

void CAbout::SetBuildInfo(const wchar_t* szBuildNumer, const wchar_t* szBuildData) {
  if (auto about = FindAbout(this)) about->SetBuildInfo(Text(szBuildNumer), Text(szBuildData));
}

void CAbout::SetCopyrightContent(const wchar_t* szCopyright) {
  if (auto about = FindAbout(this)) about->SetCopyrightContent(Text(szCopyright));
}

void CAbout::SetLogoPicture(const wchar_t* szFilenameLogo) {
  if (auto about = FindAbout(this)) about->SetLogoPicture(Text(szFilenameLogo));
}

void CAbout::SetIcon(const wchar_t* szFilenameIcon) {
  if (auto about = FindAbout(this)) about->SetIcon(Text(szFilenameIcon));
}

int CAbout::Show() {
  if (auto about = FindAbout(this)) about->Show();
  return 0;
}

}  // namespace Tembrix::Common
