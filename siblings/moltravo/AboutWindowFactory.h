// Stand-in of the user-interface library moltravo: the factory of about
// windows.
//
// What this stand-in does (the real library's window is its own):
// - CreateAboutWindow returns a new window that keeps the tools provider
//   and the owner handle it was given. No window appears on screen.
// - Every member call of a window is recorded with its text arguments in
//   order (AboutWindowRecorder.h), also a call that then fails; so is
//   every creation.
// - TriggerShowDialog asks the tools provider what a real about window
//   would: the title, getPrompt(kAboutTitlePrompt, "About"); the button,
//   getPrompt(kAboutButtonPrompt, "OK"); and GetEulaFilename. It records
//   those answers with a copy of what the window shows at that moment (the
//   values last set and the components of the list it holds) and returns
//   the scripted dialog result (true unless a test sets another).
// - So that a person can see the about box, TriggerShowDialog also renders
//   it as plain text (title, application name, build number and date,
//   credits, components, agreement file, button; UTF-8) to where the
//   environment variable MOLTRAVO_ABOUT_OUTPUT points: "stdout", "stderr",
//   or the path of a file the text is appended to. Unset or empty: nothing
//   is written. The variable is read at every showing.
// - A test can make creation, any one member, or the dialog throw
//   std::runtime_error (AboutWindowRecorder::FailCreation / FailMember).
#pragma once

#include <cstdint>
#include <memory>

#include "moltravo/IAboutWindow.h"
#include "moltravo/ITools.h"

namespace moltravo {

// The prompt numbers a window asks its tools provider for when it is shown.
inline constexpr int kAboutTitlePrompt = 1101;
inline constexpr int kAboutButtonPrompt = 1102;

// The owner window's native handle (zero: no owner).
using NativeWindowHandle = std::intptr_t;

class AboutWindowFactory {
 public:
  // Throws std::runtime_error while AboutWindowRecorder::FailCreation is set.
  static std::shared_ptr<IAboutWindow> CreateAboutWindow(
      const std::shared_ptr<Tembrix::Common::About::ITools>& tools, NativeWindowHandle owner);
};

}  // namespace moltravo
