// The about-window stand-in's recorder: what crossed into the library, for
// tests, and the failures a test can script. Process-wide and thread-safe.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "managed/ManagedString.h"
#include "moltravo/AboutWindowFactory.h"
#include "moltravo/Component.h"
#include "moltravo/ITools.h"

namespace moltravo {

struct WindowCreation {
  int window = 0;  // the number the window carries in the call log
  std::shared_ptr<Tembrix::Common::About::ITools> tools;
  NativeWindowHandle owner = 0;
};

// One member call of a window: its text arguments in order; for
// SetListComponents the list object handed in.
struct WindowCall {
  int window = 0;
  std::string member;
  std::vector<tbx::ManagedString> args;
  std::shared_ptr<Tembrix::Common::About::ComponentList> list;
};

// One showing of a window: the tools provider's answers and what the
// window showed (values last set; components copied from its list).
struct ShownDialog {
  int window = 0;
  tbx::ManagedString title;
  tbx::ManagedString button;
  tbx::ManagedString eulaFile;
  tbx::ManagedString applicationName;
  tbx::ManagedString buildNumber;
  tbx::ManagedString buildDate;
  tbx::ManagedString credits;
  tbx::ManagedString logo;
  tbx::ManagedString icon;
  bool hasList = false;  // SetListComponents was called with a list
  std::vector<Tembrix::Common::About::Component> components;
  std::string text;  // the plain-text rendering
};

class AboutWindowRecorder {
 public:
  static std::vector<WindowCreation> Creations();
  static std::vector<WindowCall> Calls();
  // Calls of one member, optionally of one window only (window 0 = any).
  static std::vector<WindowCall> CallsOf(const std::string& member, int window = 0);
  static std::vector<ShownDialog> Shown();
  // Forgets creations, calls and showings; scripted failures and the
  // dialog result stay.
  static void Clear();

  // While set, CreateAboutWindow throws.
  static void FailCreation(bool fail);
  // While set to a member name ("SetIcon", "TriggerShowDialog", ...), that
  // member of every window throws after its call is recorded; empty: none.
  static void FailMember(const std::string& member);
  // What TriggerShowDialog returns (true until changed).
  static void SetDialogResult(std::optional<bool> result);

  // Used by the windows.
  static int RecordCreation(WindowCreation creation);  // gives the window its number
  static void RecordCall(WindowCall call);             // throws for the failing member
  static void RecordShown(ShownDialog shown);
  static bool CreationFails();
  static std::optional<bool> DialogResult();
};

}  // namespace moltravo
