// Processes on Windows: CreateProcessW. A hidden process gets no window
// (CREATE_NO_WINDOW, and STARTF_USESHOWWINDOW with SW_HIDE for a program
// with windows), inherits no handle of ours and is not awaited: both
// of its handles are closed at once. The test helper RunProcessAndWait
// passes the standard streams on, so a child's output shows in the log.
#include <windows.h>
#include <shellapi.h>

#include "platform/Process.h"
#include "platform/win32/Win32Support.h"

namespace tbx::platform {
namespace {

// One argument quoted so that CommandLineToArgvW gives it back unchanged.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line.push_back(L'"');
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      line.append(backslashes * 2 + 1, L'\\');
    } else {
      line.append(backslashes, L'\\');
    }
    backslashes = 0;
    line.push_back(c);
  }
  line.append(backslashes * 2, L'\\');
  line.push_back(L'"');
}

}  // namespace

bool StartHiddenProcess(const std::wstring& program, const std::wstring& commandLine) {
  // CreateProcessW may write into the command line: it gets its own copy.
  std::wstring line = commandLine;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // CREATE_NO_WINDOW keeps a console program from opening a console; a
  // program with windows of its own is asked to keep its first one hidden.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(program.empty() ? nullptr : program.c_str(), line.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started))
    return false;
  ::CloseHandle(started.hThread);
  ::CloseHandle(started.hProcess);
  return true;
}

int RunProcessAndWait(const std::wstring& program, const std::vector<std::wstring>& args) {
  std::wstring line;
  // The program name follows its own rule: quoted, no escapes.
  line = L"\"" + program + L"\"";
  for (const std::wstring& arg : args) {
    line.push_back(L' ');
    AppendQuoted(line, arg);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &started))
    return -1;
  ::CloseHandle(started.hThread);
  DWORD code = static_cast<DWORD>(-1);
  const bool waited = ::WaitForSingleObject(started.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                      ::GetExitCodeProcess(started.hProcess, &code);
  ::CloseHandle(started.hProcess);
  return waited ? static_cast<int>(code) : -1;
}

std::wstring CurrentExecutablePath() {
  return win32::GrowingBuffer([](wchar_t* buffer, DWORD size) { return ::GetModuleFileNameW(nullptr, buffer, size); })
      .value_or(std::wstring());
}

std::vector<std::wstring> ProcessArguments(int argc, char** argv) {
  // The narrow argv holds the ANSI code page's idea of the arguments; the
  // wide command line holds what was really passed.
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::wstring> args;
  if (wide != nullptr) {
    for (int i = 0; i < count; ++i) args.emplace_back(wide[i]);
    ::LocalFree(wide);
    return args;
  }
  for (int i = 0; i < argc; ++i) {
    const int needed = ::MultiByteToWideChar(CP_ACP, 0, argv[i], -1, nullptr, 0);
    std::wstring arg(needed > 0 ? static_cast<std::size_t>(needed) : 1, L'\0');
    if (needed > 0) ::MultiByteToWideChar(CP_ACP, 0, argv[i], -1, arg.data(), needed);
    arg.resize(arg.size() - 1);
    args.push_back(arg);
  }
  return args;
}

}  // namespace tbx::platform
