#include "managed/TembrixAnalyticsManagerCs.h"

#include <mutex>
#include <unordered_map>
#include <utility>

#include "TembrixAnalytics/TbTelemetryEventsManager.h"
#include "analytics/AnalyticsEndpoints.h"
#include "analytics/ITelemetryEventImpl.h"
#include "managed/CommandTelemetryEventCs.h"
#include "managed/LaunchAppTelemetryEventCs.h"
#include "managed/MeasureTimeTelemetryEventCs.h"
#include "managed/StartCommandTelemetryEventCs.h"
#include "managed/StartMeasureTimeTelemetryEventCs.h"
#include "prompts/CPrompts.h"
#include "signin/NamedAccountManager.h"

namespace Tembrix::Protection::Managed {

using tbx::IsBlank;
using tbx::ManagedString;

namespace {

// The process-wide manager cache. Never destroyed: cached managers live
// until the process ends, whatever order the exit-time objects go in.
struct ManagerCache {
  std::mutex mutex;
  std::unordered_map<std::wstring, std::shared_ptr<TembrixAnalyticsManagerCs>> managers;
};

ManagerCache& Cache() {
  static ManagerCache* cache = new ManagerCache;
  return *cache;
}

// Returns the cached manager of the name, or builds one with `make`,
// caching it only once it is built.
template <class Make>
std::shared_ptr<TembrixAnalyticsManagerCs> CachedOrNew(const std::wstring& applicationName, Make make) {
  ManagerCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  if (auto found = cache.managers.find(applicationName); found != cache.managers.end()) return found->second;
  std::shared_ptr<TembrixAnalyticsManagerCs> manager(make());
  cache.managers.emplace(applicationName, manager);
  return manager;
}

std::vector<std::shared_ptr<Tembrix::Analytics::ITelemetryEvent>> Wrap(
    const TembrixAnalyticsManagerCs::EventList& evs) {
  std::vector<std::shared_ptr<Tembrix::Analytics::ITelemetryEvent>> wrapped;
  wrapped.reserve(evs.size());
  for (const auto& e : evs) wrapped.push_back(std::make_shared<ITelemetryEventImpl>(e));
  return wrapped;
}

}  // namespace

// --- factories ---

std::shared_ptr<TembrixAnalyticsManagerCs> TembrixAnalyticsManagerCs::GetAnalytics(
    const ManagedString& applicationName, const ManagedString& applicationVersion, int languageId,
    const ManagedString& translationsTableName) {
  if (IsBlank(applicationName)) return nullptr;
  return CachedOrNew(*applicationName, [&] {
    return new TembrixAnalyticsManagerCs(applicationName, applicationVersion, languageId, translationsTableName);
  });
}

std::shared_ptr<TembrixAnalyticsManagerCs> TembrixAnalyticsManagerCs::GetAnalytics(
    const ManagedString& measurementId, const ManagedString& apiSecretKey, const ManagedString& applicationName,
    const ManagedString& applicationVersion, int languageId, const ManagedString& translationsTableName,
    bool internalUse) {
  if (IsBlank(measurementId) || IsBlank(applicationName)) return nullptr;
  return CachedOrNew(*applicationName, [&] {
    return new TembrixAnalyticsManagerCs(measurementId, apiSecretKey, applicationName, applicationVersion,
                                         languageId, translationsTableName, internalUse);
  });
}

std::shared_ptr<TembrixAnalyticsManagerCs> TembrixAnalyticsManagerCs::GetAnalytics(
    const ManagedString& measurementId, const ManagedString& apiSecretKeyGA4, const ManagedString& telemetryGatewayUrl,
    const ManagedString& apiSecretKeyTelemetry, const ManagedString& applicationName,
    const ManagedString& applicationVersion, int languageId, const ManagedString& translationsTableName,
    bool internalUse) {
  if (IsBlank(measurementId) || IsBlank(telemetryGatewayUrl) || IsBlank(applicationName)) return nullptr;
  return CachedOrNew(*applicationName, [&] {
    return new TembrixAnalyticsManagerCs(measurementId, apiSecretKeyGA4, telemetryGatewayUrl, apiSecretKeyTelemetry,
                                         applicationName, applicationVersion, languageId, translationsTableName,
                                         internalUse);
  });
}

// --- construction ---

TembrixAnalyticsManagerCs::TembrixAnalyticsManagerCs(const ManagedString& applicationName,
                                                     const ManagedString& applicationVersion, int languageId,
                                                     const ManagedString& translationsTableName)
    : m_language(std::wstring()), m_languageId(0), m_translationsTableName(std::wstring()) {
  ManagedString measurementId, apiSecretKeyGA4, telemetryGatewayUrl, apiSecretKeyTelemetry;
  GetGA4Credentials(false, measurementId, apiSecretKeyGA4);
  GetTelemetryCredentials(false, telemetryGatewayUrl, apiSecretKeyTelemetry);
  Build(measurementId, apiSecretKeyGA4, telemetryGatewayUrl, apiSecretKeyTelemetry, applicationName,
        applicationVersion, languageId, translationsTableName, false);
}

TembrixAnalyticsManagerCs::TembrixAnalyticsManagerCs(const ManagedString& measurementId,
                                                     const ManagedString& apiSecretKey,
                                                     const ManagedString& applicationName,
                                                     const ManagedString& applicationVersion, int languageId,
                                                     const ManagedString& translationsTableName, bool internalUse)
    : m_language(std::wstring()), m_languageId(0), m_translationsTableName(std::wstring()) {
  // The gateway that matches the flag, as SetInternal would choose it.
  ManagedString telemetryGatewayUrl, apiSecretKeyTelemetry;
  GetTelemetryCredentials(internalUse, telemetryGatewayUrl, apiSecretKeyTelemetry);
  Build(measurementId, apiSecretKey, telemetryGatewayUrl, apiSecretKeyTelemetry, applicationName,
        applicationVersion, languageId, translationsTableName, internalUse);
}

TembrixAnalyticsManagerCs::TembrixAnalyticsManagerCs(
    const ManagedString& measurementId, const ManagedString& apiSecretKeyGA4, const ManagedString& telemetryGatewayUrl,
    const ManagedString& apiSecretKeyTelemetry, const ManagedString& applicationName,
    const ManagedString& applicationVersion, int languageId, const ManagedString& translationsTableName,
    bool internalUse)
    : m_language(std::wstring()), m_languageId(0), m_translationsTableName(std::wstring()) {
  Build(measurementId, apiSecretKeyGA4, telemetryGatewayUrl, apiSecretKeyTelemetry, applicationName,
        applicationVersion, languageId, translationsTableName, internalUse);
}

void TembrixAnalyticsManagerCs::Build(const ManagedString& measurementId, const ManagedString& apiSecretKeyGA4,
                                      const ManagedString& telemetryGatewayUrl,
                                      const ManagedString& apiSecretKeyTelemetry,
                                      const ManagedString& applicationName, const ManagedString& applicationVersion,
                                      int languageId, const ManagedString& translationsTableName, bool internalUse) {
  const ManagedString displayName = GetApplicationDisplayName(applicationName, languageId, translationsTableName);
  const ManagedString umn = ComputeUMN();
  m_pManager = std::make_shared<Tembrix::Analytics::TbTelemetryEventsManager>(
      measurementId, apiSecretKeyGA4, telemetryGatewayUrl, apiSecretKeyTelemetry, applicationName, displayName,
      applicationVersion, internalUse, umn);
  m_language = GetLanguageNameFromId(languageId);
  m_languageId = languageId;
  m_translationsTableName = translationsTableName;
}

TembrixAnalyticsManagerCs::~TembrixAnalyticsManagerCs() = default;

// --- static helpers ---

ManagedString TembrixAnalyticsManagerCs::GetLanguageNameFromId(int languageId) {
  static const wchar_t* const kNames[] = {
      L"english_international", L"french",  L"romanian",         L"german",
      L"polish",                L"czech",   L"dutch",            L"russian",
      L"spanish",               L"english_uk", L"english_us",    L"english_international",
      L"chinese",               L"traditional_chinese", L"japanese", L"english_international",
      L"french_canada",         L"italian", L"english_international", L"english_international",
      L"english_international", L"english_international", L"korean",
  };
  constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
  if (languageId < 0 || languageId >= kCount) return std::wstring(L"english_international");
  return std::wstring(kNames[languageId]);
}

void TembrixAnalyticsManagerCs::GetGA4Credentials(bool internalUse, ManagedString& measurementId,
                                                  ManagedString& apiSecretKey) {
  tbx::analytics::EndpointPair pair = tbx::analytics::StoredGA4Credentials(internalUse);
  measurementId = std::move(pair.address);
  apiSecretKey = std::move(pair.secret);
}

void TembrixAnalyticsManagerCs::GetTelemetryCredentials(bool internalUse, ManagedString& telemetryGatewayUrl,
                                                        ManagedString& apiSecretKey) {
  tbx::analytics::EndpointPair pair = tbx::analytics::StoredTelemetryCredentials(internalUse);
  telemetryGatewayUrl = std::move(pair.address);
  apiSecretKey = std::move(pair.secret);
}

ManagedString TembrixAnalyticsManagerCs::ComputeUMN() {
  std::wstring umn = NamedAccountManager::ComputeUMN();
  if (const auto nul = umn.find(L'\0'); nul != std::wstring::npos) umn.resize(nul);
  return umn;
}

ManagedString TembrixAnalyticsManagerCs::GetApplicationDisplayName(const ManagedString& applicationName,
                                                                   int languageId,
                                                                   const ManagedString& translationsTableName) const {
  if (IsBlank(translationsTableName)) return applicationName;
  CPrompts& prompts = CPrompts::GetPromptsInstance(languageId);
  std::wstring devAppName;
  if (prompts.GetDEVAppName(*translationsTableName, devAppName) && !devAppName.empty()) return devAppName;
  TokenData token;
  if (prompts.GetToken(eSoftwareName, *translationsTableName, token) && !token.m_value.empty()) {
    return token.m_value;
  }
  return applicationName;
}

// --- client values ---

ManagedString TembrixAnalyticsManagerCs::GetApplicationName() const {
  return m_pManager ? m_pManager->ApplicationName() : ManagedString();
}
ManagedString TembrixAnalyticsManagerCs::GetApplicationDisplayName() const {
  return m_pManager ? m_pManager->ApplicationDisplayName() : ManagedString();
}
ManagedString TembrixAnalyticsManagerCs::GetApplicationVersion() const {
  return m_pManager ? m_pManager->ApplicationVersion() : ManagedString();
}
ManagedString TembrixAnalyticsManagerCs::GetUMN() const { return m_pManager ? m_pManager->UMN() : ManagedString(); }
ManagedString TembrixAnalyticsManagerCs::GetMeasurementId() const {
  return m_pManager ? m_pManager->MeasurementId() : ManagedString();
}
ManagedString TembrixAnalyticsManagerCs::GetTelemetryGatewayUrl() const {
  return m_pManager ? m_pManager->TelemetryGatewayUrl() : ManagedString();
}

void TembrixAnalyticsManagerCs::SetInternal(bool internalUse) {
  if (!m_pManager || m_pManager->InternalUse() == internalUse) return;
  m_pManager->InternalUse(internalUse);
  ManagedString measurementId, apiSecretKey;
  GetGA4Credentials(internalUse, measurementId, apiSecretKey);
  m_pManager->InitGA4HttpClient(measurementId, apiSecretKey);
  ManagedString telemetryGatewayUrl, telemetryKey;
  GetTelemetryCredentials(internalUse, telemetryGatewayUrl, telemetryKey);
  m_pManager->InitTelemetryHttpClient(telemetryGatewayUrl, telemetryKey);
}

// --- events ---

std::shared_ptr<TelemetryEventCs> TembrixAnalyticsManagerCs::CreateLaunchAppEvent(const ManagedString& module) {
  return std::make_shared<LaunchAppTelemetryEventCs>(GetApplicationDisplayName(), GetApplicationVersion(), module,
                                                     false, m_language, GetUMN());
}

std::shared_ptr<TelemetryEventCs> TembrixAnalyticsManagerCs::CreateStartCommandEvent(
    const ManagedString& commandName, const ManagedString& module) {
  return std::make_shared<StartCommandTelemetryEventCs>(GetApplicationDisplayName(), GetApplicationVersion(),
                                                        commandName, module, m_language, GetUMN());
}

std::shared_ptr<TelemetryEventCs> TembrixAnalyticsManagerCs::CreateCommandEvent(const ManagedString& commandName,
                                                                                const ManagedString& module) {
  return std::make_shared<CommandTelemetryEventCs>(GetApplicationDisplayName(), GetApplicationVersion(), commandName,
                                                   module, m_language, GetUMN());
}

std::shared_ptr<TelemetryEventCs> TembrixAnalyticsManagerCs::CreateStartMeasureTimeEvent(
    const ManagedString& measureTimeName, const ManagedString& module) {
  return std::make_shared<StartMeasureTimeTelemetryEventCs>(GetApplicationDisplayName(), GetApplicationVersion(),
                                                            measureTimeName, module, m_language, GetUMN());
}

std::shared_ptr<TelemetryEventCs> TembrixAnalyticsManagerCs::CreateMeasureTimeEvent(
    const ManagedString& measureTimeName, const ManagedString& module) {
  return std::make_shared<MeasureTimeTelemetryEventCs>(GetApplicationDisplayName(), GetApplicationVersion(),
                                                       measureTimeName, module, m_language, GetUMN());
}

// Without a client no kind is built: there is nowhere to hand it.
void TembrixAnalyticsManagerCs::PostLaunchAppEvent(const ManagedString& module) {
  if (m_pManager) PostEvent(CreateLaunchAppEvent(module));
}
void TembrixAnalyticsManagerCs::SendLaunchAppEvent(const ManagedString& module) {
  if (m_pManager) SendEvent(CreateLaunchAppEvent(module));
}
void TembrixAnalyticsManagerCs::PostStartCommandEvent(const ManagedString& commandName, const ManagedString& module) {
  if (m_pManager) PostEvent(CreateStartCommandEvent(commandName, module));
}
void TembrixAnalyticsManagerCs::SendStartCommandEvent(const ManagedString& commandName, const ManagedString& module) {
  if (m_pManager) SendEvent(CreateStartCommandEvent(commandName, module));
}
void TembrixAnalyticsManagerCs::PostCommandEvent(const ManagedString& commandName, const ManagedString& module) {
  if (m_pManager) PostEvent(CreateCommandEvent(commandName, module));
}
void TembrixAnalyticsManagerCs::SendCommandEvent(const ManagedString& commandName, const ManagedString& module) {
  if (m_pManager) SendEvent(CreateCommandEvent(commandName, module));
}
void TembrixAnalyticsManagerCs::PostStartMeasureTimeEvent(const ManagedString& measureTimeName,
                                                          const ManagedString& module) {
  if (m_pManager) PostEvent(CreateStartMeasureTimeEvent(measureTimeName, module));
}
void TembrixAnalyticsManagerCs::SendStartMeasureTimeEvent(const ManagedString& measureTimeName,
                                                          const ManagedString& module) {
  if (m_pManager) SendEvent(CreateStartMeasureTimeEvent(measureTimeName, module));
}
void TembrixAnalyticsManagerCs::PostMeasureTimeEvent(const ManagedString& measureTimeName,
                                                     const ManagedString& module) {
  if (m_pManager) PostEvent(CreateMeasureTimeEvent(measureTimeName, module));
}
void TembrixAnalyticsManagerCs::SendMeasureTimeEvent(const ManagedString& measureTimeName,
                                                     const ManagedString& module) {
  if (m_pManager) SendEvent(CreateMeasureTimeEvent(measureTimeName, module));
}

void TembrixAnalyticsManagerCs::PostEvent(const std::shared_ptr<TelemetryEventCs>& e) {
  if (m_pManager) m_pManager->PostEvent(std::make_shared<ITelemetryEventImpl>(e));
}

void TembrixAnalyticsManagerCs::SendEvent(const std::shared_ptr<TelemetryEventCs>& e) {
  if (m_pManager) m_pManager->SendEvent(std::make_shared<ITelemetryEventImpl>(e));
}

void TembrixAnalyticsManagerCs::PostEvents(const EventList& evs) {
  if (m_pManager) m_pManager->PostEvents(Wrap(evs));
}

void TembrixAnalyticsManagerCs::SendEvents(const EventList& evs) {
  if (m_pManager) m_pManager->SendEvents(Wrap(evs));
}

void TembrixAnalyticsManagerCs::Work() {
  if (m_pManager) m_pManager->Work();
}

void TembrixAnalyticsManagerCs::Dispose() { Dispose(true); }

void TembrixAnalyticsManagerCs::Dispose(bool disposing) {
  if (!disposing || !m_pManager) return;
  m_pManager->Dispose();
  m_pManager.reset();
}

// --- the scope trackers: a start event at construction, an end event at
// every Dispose, both sent at once ---

TembrixAnalyticsManagerCs::CommandTracker::CommandTracker(std::shared_ptr<TembrixAnalyticsManagerCs> analytics,
                                                          const ManagedString& commandName,
                                                          const ManagedString& module, bool assessExecutionTime)
    : analytics(std::move(analytics)), commandName(commandName), module(module) {
  if (this->analytics && this->commandName && assessExecutionTime)
    this->analytics->SendEvent(this->analytics->CreateStartCommandEvent(this->commandName, this->module));
}

TembrixAnalyticsManagerCs::CommandTracker::~CommandTracker() = default;

void TembrixAnalyticsManagerCs::CommandTracker::Dispose() { Dispose(true); }

void TembrixAnalyticsManagerCs::CommandTracker::Dispose(bool disposing) {
  if (!disposing) return;
  if (analytics && commandName) analytics->SendEvent(analytics->CreateCommandEvent(commandName, module));
}

TembrixAnalyticsManagerCs::MeasureTime::MeasureTime(std::shared_ptr<TembrixAnalyticsManagerCs> analytics,
                                                    const ManagedString& measureTimeName,
                                                    const ManagedString& module)
    : analytics(std::move(analytics)), measureTimeName(measureTimeName), module(module) {
  if (this->analytics && this->measureTimeName)
    this->analytics->SendEvent(this->analytics->CreateStartMeasureTimeEvent(this->measureTimeName, this->module));
}

TembrixAnalyticsManagerCs::MeasureTime::~MeasureTime() = default;

void TembrixAnalyticsManagerCs::MeasureTime::Dispose() { Dispose(true); }

void TembrixAnalyticsManagerCs::MeasureTime::Dispose(bool disposing) {
  if (!disposing) return;
  if (analytics && measureTimeName) analytics->SendEvent(analytics->CreateMeasureTimeEvent(measureTimeName, module));
}

}  // namespace Tembrix::Protection::Managed
