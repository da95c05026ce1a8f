// Registration with the updater tool, at most one attempt per process.
//
// When the component's module file lies below the "Tembrix" folder of one
// of the folders named by "CommonProgramW6432", "CommonProgramFiles" or
// "CommonProgramFiles(x86)" (in that order; compared without regard to
// case, any depth), the tool "Tembrix\Updater\cli\Tembrix.Updater.Cli.exe"
// under the 64-bit common files folder ("CommonProgramW6432", else
// "CommonProgramFiles") is started hidden and not awaited, when something
// of that name exists, with the arguments
//   "<tool>" register -c -n "Tembrix License" -v "1.0.0.0" -s "Latest" -a "<module>"
// On Windows that is the command line exactly; on POSIX the eleven pieces
// are the argument vector (platform/HiddenCommand.h), so a quotation mark
// in a path stays inside its argument.
//
// The module path is the whole path the system gives (no length limit), so
// a long path is never registered cut short. The attempt flag is set before
// the attempt, atomically: a failed first attempt is not repeated, also
// when two threads arrive at once. Every failure is silent.
#pragma once

#include <atomic>
#include <string>

namespace Tembrix::Protection::Native {

class UpdaterRegistration {
 public:
  static void RegisterWithUpdater();
  static bool IsUnderTembrixCommonFiles(const std::wstring& modulePath);
  // Empty when the variable is unset, empty, or the name is null.
  static std::wstring GetEnvVar(const wchar_t* name);
  static std::wstring GetX64CommonFilesPath();
  // The component's own module file; empty on failure.
  static std::wstring GetCurrentModulePath();
  // Letter case folded as the C library's tolower does in the current C
  // locale (code units 0..255), as _wcsnicmp does.
  static bool StartsWithCaseInsensitive(const std::wstring& str, const std::wstring& prefix);

  UpdaterRegistration() = delete;

 private:
  static void Attempt();
  static std::atomic<bool> s_bRegistered;
};

}  // namespace Tembrix::Protection::Native
