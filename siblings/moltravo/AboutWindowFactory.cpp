#include "moltravo/AboutWindowFactory.h"

#include <stdexcept>

#include "moltravo/AboutWindow.h"

namespace moltravo {

std::shared_ptr<IAboutWindow> AboutWindowFactory::CreateAboutWindow(
    const std::shared_ptr<Tembrix::Common::About::ITools>& tools, NativeWindowHandle owner) {
  if (AboutWindowRecorder::CreationFails()) throw std::runtime_error("moltravo: CreateAboutWindow failed");
  return std::make_shared<AboutWindow>(tools, owner);
}

}  // namespace moltravo
