#include "tests/support/ScopedOverrides.h"

#include "platform/DebugOutput.h"
#include "platform/Environment.h"
#include "platform/Module.h"
#include "platform/SystemInfo.h"

namespace tbx::test {

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::wstring name, const std::optional<std::wstring>& value)
    : name_(std::move(name)), previous_(platform::GetEnvironmentValue(name_)) {
  platform::SetEnvironmentValue(name_, value);
}
ScopedEnvironmentVariable::~ScopedEnvironmentVariable() { platform::SetEnvironmentValue(name_, previous_); }

namespace {
void PutTestClock(const std::optional<platform::UtcTicks>& utc) {
  if (utc) {
    platform::SetTestClock(*utc);
  } else {
    platform::ClearTestClock();
  }
}
}  // namespace

ScopedTestClock::ScopedTestClock(std::optional<platform::UtcTicks> utc) : previous_(platform::TestClock()) {
  PutTestClock(utc);
}
ScopedTestClock::~ScopedTestClock() { PutTestClock(previous_); }

ScopedTimeZone::ScopedTimeZone(std::optional<platform::TestTimeZone> zone) : previous_(platform::TestZone()) {
  platform::SetTestTimeZone(zone);
}
ScopedTimeZone::~ScopedTimeZone() { platform::SetTestTimeZone(previous_); }

ScopedKnownFolder::ScopedKnownFolder(platform::KnownFolder folder, std::optional<std::wstring> path)
    : folder_(folder), hadOverride_(false) {
  hadOverride_ = platform::GetKnownFolderOverride(folder, previous_);
  platform::SetKnownFolderOverride(folder, std::move(path));
}
ScopedKnownFolder::~ScopedKnownFolder() {
  if (hadOverride_) {
    platform::SetKnownFolderOverride(folder_, previous_);
  } else {
    platform::ClearKnownFolderOverride(folder_);
  }
}

ScopedRegistryRoot::ScopedRegistryRoot(std::optional<std::wstring> folder) : previous_(platform::RegistryTestRoot()) {
  platform::SetRegistryTestRoot(folder);
}
ScopedRegistryRoot::~ScopedRegistryRoot() { platform::SetRegistryTestRoot(previous_); }

struct ScopedDebugCapture::Sink {
  mutable std::mutex mutex;
  std::vector<std::string> messages;
};

ScopedDebugCapture::ScopedDebugCapture()
    : sink_(std::make_shared<Sink>()), previous_(platform::DebugOutputCapture()) {
  std::shared_ptr<Sink> sink = sink_;
  platform::SetDebugOutputCapture([sink](std::string_view text) {
    std::lock_guard<std::mutex> lock(sink->mutex);
    sink->messages.emplace_back(text);
  });
}
ScopedDebugCapture::~ScopedDebugCapture() { platform::SetDebugOutputCapture(previous_); }

std::vector<std::string> ScopedDebugCapture::Messages() const {
  std::lock_guard<std::mutex> lock(sink_->mutex);
  return sink_->messages;
}

void ScopedDebugCapture::Clear() {
  std::lock_guard<std::mutex> lock(sink_->mutex);
  sink_->messages.clear();
}

ScopedModuleFile::ScopedModuleFile(std::optional<std::wstring> path)
    : previous_(platform::ComponentModuleFileOverride()) {
  platform::SetComponentModuleFileOverride(std::move(path));
}
ScopedModuleFile::~ScopedModuleFile() { platform::SetComponentModuleFileOverride(previous_); }

ScopedLanguage::ScopedLanguage(std::optional<std::uint16_t> languageId)
    : previous_(platform::SystemLanguageIdOverride()) {
  platform::SetSystemLanguageIdOverride(languageId);
}
ScopedLanguage::~ScopedLanguage() { platform::SetSystemLanguageIdOverride(previous_); }

ScopedFault::ScopedFault(platform::FaultTarget target, std::wstring path, unsigned operations)
    : id_(platform::AddFault(target, std::move(path), operations)) {}
ScopedFault::~ScopedFault() { platform::RemoveFault(id_); }

}  // namespace tbx::test
