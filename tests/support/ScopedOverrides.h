// Scoped overrides of the platform seams and of environment variables: each
// object sets its seam when made and puts back exactly what was there before
// when it goes, also when the test fails half-way. Tests use these instead
// of saving and restoring by hand, so a test leaves nothing behind for the
// next one, in any order and any number of repeats.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/FaultPoint.h"
#include "platform/KnownFolders.h"
#include "platform/Registry.h"

namespace tbx::test {

// An environment variable set (or, with nullopt, removed) for the scope.
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(std::wstring name, const std::optional<std::wstring>& value);
  ~ScopedEnvironmentVariable();
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  std::wstring name_;
  std::optional<std::wstring> previous_;
};

// The test clock at `utc` (nullopt: the real clock) for the scope.
class ScopedTestClock {
 public:
  explicit ScopedTestClock(std::optional<platform::UtcTicks> utc);
  ~ScopedTestClock();
  ScopedTestClock(const ScopedTestClock&) = delete;
  ScopedTestClock& operator=(const ScopedTestClock&) = delete;

 private:
  std::optional<platform::UtcTicks> previous_;
};

// A test zone (nullopt: the system's zone) for the scope.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(std::optional<platform::TestTimeZone> zone);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<platform::TestTimeZone> previous_;
};

// One known folder at `path` (nullopt: the look-up fails) for the scope.
class ScopedKnownFolder {
 public:
  ScopedKnownFolder(platform::KnownFolder folder, std::optional<std::wstring> path);
  ~ScopedKnownFolder();
  ScopedKnownFolder(const ScopedKnownFolder&) = delete;
  ScopedKnownFolder& operator=(const ScopedKnownFolder&) = delete;

 private:
  platform::KnownFolder folder_;
  bool hadOverride_;
  std::optional<std::wstring> previous_;
};

// Both registry hives under `folder` (nullopt: the real registry) for the scope.
class ScopedRegistryRoot {
 public:
  explicit ScopedRegistryRoot(std::optional<std::wstring> folder);
  ~ScopedRegistryRoot();
  ScopedRegistryRoot(const ScopedRegistryRoot&) = delete;
  ScopedRegistryRoot& operator=(const ScopedRegistryRoot&) = delete;

 private:
  std::optional<std::wstring> previous_;
};

// Collects every debugger message of the scope, from any thread.
class ScopedDebugCapture {
 public:
  ScopedDebugCapture();
  ~ScopedDebugCapture();
  ScopedDebugCapture(const ScopedDebugCapture&) = delete;
  ScopedDebugCapture& operator=(const ScopedDebugCapture&) = delete;
  std::vector<std::string> Messages() const;
  void Clear();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
  std::function<void(std::string_view)> previous_;
};

// The component's module file taken as `path` (nullopt: the real one).
class ScopedModuleFile {
 public:
  explicit ScopedModuleFile(std::optional<std::wstring> path);
  ~ScopedModuleFile();
  ScopedModuleFile(const ScopedModuleFile&) = delete;
  ScopedModuleFile& operator=(const ScopedModuleFile&) = delete;

 private:
  std::optional<std::wstring> previous_;
};

// The system language answered as `languageId` (nullopt: the system's).
class ScopedLanguage {
 public:
  explicit ScopedLanguage(std::optional<std::uint16_t> languageId);
  ~ScopedLanguage();
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  std::optional<std::uint16_t> previous_;
};

// A fault point (platform/FaultPoint.h) for the scope: the operations in
// `operations` (a mask of platform::FaultOperation) fail on `path` and
// below it. Registry faults name the key with RegistryFault.
class ScopedFault {
 public:
  ScopedFault(platform::FaultTarget target, std::wstring path, unsigned operations);
  ~ScopedFault();
  ScopedFault(const ScopedFault&) = delete;
  ScopedFault& operator=(const ScopedFault&) = delete;

  static ScopedFault File(std::wstring path, unsigned operations) {
    return ScopedFault(platform::FaultTarget::File, std::move(path), operations);
  }
  static ScopedFault Registry(platform::Hive hive, const std::wstring& keyPath, unsigned operations) {
    return ScopedFault(platform::FaultTarget::Registry, platform::RegistryFaultPath(hive, keyPath), operations);
  }

 private:
  platform::FaultId id_;
};

}  // namespace tbx::test
