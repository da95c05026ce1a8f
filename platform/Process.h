// Starting a process hidden and not awaited.
// Win32: CreateProcessW with CREATE_NO_WINDOW and a hidden first window
// (STARTF_USESHOWWINDOW, SW_HIDE), handles closed at once.
// POSIX: posix_spawn with an argument vector (no shell) split from the
// command line by the Windows quoting rules; the child is reaped by a
// detached waiter so no zombie is left.
#pragma once

#include <string>
#include <vector>

namespace tbx::platform {

// `commandLine` is a full Windows-style command line, program included.
bool StartHiddenProcess(const std::wstring& program, const std::wstring& commandLine);

// Splits a command line with the rules of CommandLineToArgvW.
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);

// Starts a program with an argument vector and waits for its exit code
// (-1 when it cannot be started). Used by tests that need a second process.
int RunProcessAndWait(const std::wstring& program, const std::vector<std::wstring>& args);

// Full path of the running executable.
std::wstring CurrentExecutablePath();

// The arguments the process was started with (argv[0] first), as wide
// text. Win32: CommandLineToArgvW(GetCommandLineW()), since main's narrow
// argv holds only what the ANSI code page can spell. POSIX: argv as UTF-8.
std::vector<std::wstring> ProcessArguments(int argc, char** argv);

}  // namespace tbx::platform
