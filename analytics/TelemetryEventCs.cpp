#include "managed/TelemetryEventCs.h"

#include <string_view>
#include <utility>

#include "analytics/EngagementTime.h"
#include "analytics/EventParameterNames.h"
#include "platform/SystemInfo.h"
#include "signin/NamedAccountManager.h"

namespace Tembrix::Protection::Managed {

using tbx::IsBlank;
using tbx::ManagedString;
using tbx::DictionaryKey;

namespace {

constexpr std::wstring_view kType = L"type";
constexpr std::wstring_view kApplicationName = L"application_name";
constexpr std::wstring_view kApplicationVersion = L"application_version";
constexpr std::wstring_view kModule = L"module";
constexpr std::wstring_view kLanguage = L"language";
constexpr std::wstring_view kUmn = L"umn";
constexpr std::wstring_view kEngagementTime = L"engagement_time";

// The two name parameters a pairing key is read from, as keys made once.
// Never destroyed, so events questioned while the process exits still
// find them.
const ManagedString* KnownNameKey(std::wstring_view nameKey) {
  static const ManagedString* const cmdName = new ManagedString(std::wstring(tbx::analytics::kCmdName));
  static const ManagedString* const measureTimeName =
      new ManagedString(std::wstring(tbx::analytics::kMeasureTimeName));
  if (nameKey == tbx::analytics::kCmdName) return cmdName;
  if (nameKey == tbx::analytics::kMeasureTimeName) return measureTimeName;
  return nullptr;
}

}  // namespace

TelemetryEventCs::TelemetryEventCs(ManagedString name, EventTypeCs type, ManagedString applicationName,
                                   ManagedString applicationVersion, ManagedString module,
                                   ManagedString language, ManagedString umn)
    : name(std::move(name)),
      applicationName(std::move(applicationName)),
      applicationVersion(std::move(applicationVersion)),
      module(std::move(module)),
      type(type),
      language(std::move(language)),
      threadId(0),
      parameters(std::make_shared<tbx::StringDictionary>()) {
  // The arguments have been moved into the fields: from here on only the
  // fields are read.
  parameters->Reserve(8);
  this->umn = IsBlank(umn) ? ManagedString(NamedAccountManager::ComputeUMN()) : std::move(umn);
  // The operating system's identifier serves as the thread number; it is
  // never 0 for a running thread.
  threadId = static_cast<std::int64_t>(static_cast<std::uint64_t>(tbx::platform::CurrentThreadId()));

  // Written straight into the dictionary, which is still empty and gets
  // each key once: the values may be null, which SetParameter would drop.
  parameters->Add(DictionaryKey::Constant(kType), GetEventTypeAsString(type));
  parameters->Add(DictionaryKey::Constant(kApplicationName), this->applicationName);
  parameters->Add(DictionaryKey::Constant(kApplicationVersion), this->applicationVersion);
  if (!IsBlank(this->module)) parameters->Add(DictionaryKey::Constant(kModule), this->module);
  if (!IsBlank(this->language)) parameters->Add(DictionaryKey::Constant(kLanguage), this->language);
  parameters->Add(DictionaryKey::Constant(kUmn), this->umn);
  SetEngagementTime(tbx::analytics::LocalNowDateTime());
}

TelemetryEventCs::~TelemetryEventCs() = default;

std::shared_ptr<tbx::StringDictionary> TelemetryEventCs::GetParameters() { return parameters; }
ManagedString TelemetryEventCs::GetName() { return name; }
void TelemetryEventCs::SetName(const ManagedString& newName) { name = newName; }
EventTypeCs TelemetryEventCs::GetEventType() { return type; }

void TelemetryEventCs::SetParameter(const ManagedString& key, const ManagedString& value) {
  if (!key || !value) return;
  parameters->Set(*key, value);
}

bool TelemetryEventCs::GetParameter(const ManagedString& key, ManagedString& value) {
  if (!key) return false;
  return std::as_const(*parameters).TryGetValue(std::wstring_view(*key), value);
}

bool TelemetryEventCs::GetEngagementTime(tbx::ManagedDateTime& date) {
  if (!engagementTime) return false;
  const auto parsed = tbx::analytics::ParseEngagementTime(*engagementTime);
  if (!parsed) return false;
  date = *parsed;
  return true;
}

void TelemetryEventCs::SetEngagementTime(const tbx::ManagedDateTime& date) {
  engagementTime = tbx::analytics::FormatEngagementTime(date);
  parameters->Set(DictionaryKey::Constant(kEngagementTime), engagementTime);
}

std::int64_t TelemetryEventCs::GetThreadId() { return threadId; }

bool TelemetryEventCs::IsOngoingEvent(ManagedString& command) {
  command = std::nullopt;
  return false;
}

bool TelemetryEventCs::IsEndEvent(ManagedString& command) {
  command = std::nullopt;
  return false;
}

bool TelemetryEventCs::IsLaunchAppEvent() { return false; }

void TelemetryEventCs::SetParam1(const ManagedString& value) { SetParameter(std::wstring(L"param1"), value); }
bool TelemetryEventCs::GetParam1(ManagedString& value) { return GetParameter(std::wstring(L"param1"), value); }
void TelemetryEventCs::SetParam2(const ManagedString& value) { SetParameter(std::wstring(L"param2"), value); }
bool TelemetryEventCs::GetParam2(ManagedString& value) { return GetParameter(std::wstring(L"param2"), value); }
void TelemetryEventCs::SetParam3(const ManagedString& value) { SetParameter(std::wstring(L"param3"), value); }
bool TelemetryEventCs::GetParam3(ManagedString& value) { return GetParameter(std::wstring(L"param3"), value); }

ManagedString TelemetryEventCs::FormatEventName(EventTypeCs eventType, CmdEventNamingModeCs namingMode,
                                                const ManagedString& commandName, const ManagedString& module) {
  using namespace std::string_view_literals;
  const std::wstring_view base = eventType == EventTypeCs::MeasureTime ? L"measure_time"sv : L"run_cmd"sv;
  const bool withCommand = namingMode == CmdEventNamingModeCs::eIncludeCommandName ||
                           namingMode == CmdEventNamingModeCs::eIncludeCommandNameAndModule;
  const bool withModule = namingMode == CmdEventNamingModeCs::eIncludeModule ||
                          namingMode == CmdEventNamingModeCs::eIncludeCommandNameAndModule;
  // Sized once, so the name is built in one allocation.
  std::wstring result;
  result.reserve(base.size() + (withCommand && commandName ? 1 + commandName->size() : 0) +
                 (withModule && module ? 1 + module->size() : 0));
  result = base;
  if (withCommand && !IsBlank(commandName)) {
    result += L'_';
    result += *commandName;
  }
  if (withModule && !IsBlank(module)) {
    result += L'_';
    result += *module;
  }
  return result;
}

ManagedString TelemetryEventCs::GetEventTypeAsString(EventTypeCs eventType) {
  using namespace std::string_view_literals;
  switch (eventType) {
    case EventTypeCs::LaunchApp: return std::wstring(L"launch_app"sv);
    case EventTypeCs::RunCommand: return std::wstring(L"run_cmd"sv);
    case EventTypeCs::MeasureTime: return std::wstring(L"measure_time"sv);
    default: return std::wstring(L"unknown"sv);
  }
}

bool TelemetryEventCs::PairingKey(const wchar_t* nameKey, EventTypeCs keyType, ManagedString& command) {
  // Through the virtual GetParameter, so a subclass's override governs the
  // key too; the library asks for it on every delivery, so the two name
  // keys are made once.
  ManagedString nameValue = std::wstring();
  if (const ManagedString* known = KnownNameKey(nameKey)) {
    GetParameter(*known, nameValue);
  } else {
    GetParameter(std::wstring(nameKey), nameValue);
  }
  command = FormatEventName(keyType, CmdEventNamingModeCs::eIncludeCommandNameAndModule, nameValue, module);
  return true;
}

}  // namespace Tembrix::Protection::Managed
