// Test isolation. The support library's main() installs a global test
// environment that, before any test runs, points every known folder and
// the registry at a fresh temporary directory and freezes the clock at a
// fixed instant in UTC; nothing a test does reaches the real user's files,
// registry or clock. Tests that need their own clean slate use
// IsolatedTest (a fixture) or ScopedIsolation.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace tbx::test {

// A temporary folder removed (with its contents) at destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::wstring& path() const { return path_; }
  // path() joined with the given parts by the platform's separator.
  std::wstring Sub(std::initializer_list<std::wstring> parts) const;

 private:
  std::wstring path_;
};

// The fixed instant the isolated clock starts at: 2025-03-04 10:00:00 UTC.
platform::UtcTicks DefaultTestInstant();

// While alive: known folders under a new temporary folder (LocalAppData =
// <tmp>/LocalAppData, CommonAppData = <tmp>/CommonAppData,
// CommonProgramFilesX86 = <tmp>/CommonProgramFilesX86), a private registry,
// the clock frozen at DefaultTestInstant() in UTC, debugger output dropped.
// Restores the process-wide isolation of the test main at destruction.
class ScopedIsolation {
 public:
  ScopedIsolation();
  ~ScopedIsolation();
  const TempFolder& root() const { return root_; }
  std::wstring LocalAppData() const;
  std::wstring CommonAppData() const;
  std::wstring CommonProgramFilesX86() const;

 private:
  TempFolder root_;
};

class IsolatedTest : public ::testing::Test {
 protected:
  ScopedIsolation isolation_;
};

// Second processes for tests: a child is a named function of the test
// executable; RunChild starts the executable again in child mode, passing
// the current isolation (folders, registry) and the arguments, and
// returns the child's exit code.
using ChildMain = std::function<int(const std::vector<std::wstring>& args)>;
bool RegisterChild(const std::string& name, ChildMain main);
int RunChild(const std::string& name, const std::vector<std::wstring>& args = {});

#define TBX_TEST_CHILD(name)                                                              \
  static int name##_child_main(const std::vector<std::wstring>& args);                    \
  static const bool name##_child_registered = ::tbx::test::RegisterChild(#name, &name##_child_main); \
  static int name##_child_main([[maybe_unused]] const std::vector<std::wstring>& args)

}  // namespace tbx::test
