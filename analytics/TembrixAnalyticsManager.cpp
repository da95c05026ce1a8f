// The native analytics facade over the managed manager.
#include "TembrixAnalyticsManager.h"

#include <cwchar>
#include <exception>
#include <utility>

#include "analytics/GcRootAnalytics.h"
#include "analytics/GcRootTelemetryEvent.h"
#include "analytics/NativeBuffer.h"
#include "analytics/TelemetryEventFactory.h"
#include "managed/CommandTelemetryEventCs.h"
#include "managed/LaunchAppTelemetryEventCs.h"
#include "managed/MeasureTimeTelemetryEventCs.h"
#include "managed/StartCommandTelemetryEventCs.h"
#include "managed/StartMeasureTimeTelemetryEventCs.h"

namespace Tembrix::Protection::Native {

using Managed::TembrixAnalyticsManagerCs;
using tbx::ManagedString;
using tbx::analytics::OrEmpty;

namespace {

// The managed manager of a holder, or null.
TembrixAnalyticsManagerCs* ManagerOf(const GcRootAnalytics* root) { return GcRootAnalytics::TargetOf(root); }

// Every create operation stamps these four values; the buffers are fixed
// at 256 characters, so a longer value gives no event.
constexpr unsigned kStampLength = 256;

}  // namespace

// --- construction ---

TembrixAnalyticsManager::TembrixAnalyticsManager(const wchar_t* strApplicationName,
                                                 const wchar_t* strApplicationVersion, int nLanguageId,
                                                 const wchar_t* strTranslationsTableName)
    : m_pGcRootAnalytics(new GcRootAnalytics()) {
  // An exception of the managed side leaves no facade, so the holder must
  // not outlive it.
  try {
    *m_pGcRootAnalytics->m_pHandle = TembrixAnalyticsManagerCs::GetAnalytics(
        OrEmpty(strApplicationName), OrEmpty(strApplicationVersion), nLanguageId, OrEmpty(strTranslationsTableName));
  } catch (...) {
    delete m_pGcRootAnalytics;
    throw;
  }
}

TembrixAnalyticsManager::TembrixAnalyticsManager(const wchar_t* strMeasurementId, const wchar_t* strApiSecretKey,
                                                 const wchar_t* strApplicationName,
                                                 const wchar_t* strApplicationVersion, int nLanguageId,
                                                 const wchar_t* strTranslationsTableName, bool bInternalUse)
    : m_pGcRootAnalytics(new GcRootAnalytics()) {
  try {
    *m_pGcRootAnalytics->m_pHandle = TembrixAnalyticsManagerCs::GetAnalytics(
        OrEmpty(strMeasurementId), OrEmpty(strApiSecretKey), OrEmpty(strApplicationName),
        OrEmpty(strApplicationVersion), nLanguageId, OrEmpty(strTranslationsTableName), bInternalUse);
  } catch (...) {
    delete m_pGcRootAnalytics;
    throw;
  }
}

TembrixAnalyticsManager::TembrixAnalyticsManager(const wchar_t* strMeasurementId, const wchar_t* strApiSecretKeyGA4,
                                                 const wchar_t* strTelemetryGatewayUrl,
                                                 const wchar_t* strApiSecretKeyTelemetry,
                                                 const wchar_t* strApplicationName,
                                                 const wchar_t* strApplicationVersion, int nLanguageId,
                                                 const wchar_t* strTranslationsTableName, bool bInternalUse)
    : m_pGcRootAnalytics(new GcRootAnalytics()) {
  try {
    *m_pGcRootAnalytics->m_pHandle = TembrixAnalyticsManagerCs::GetAnalytics(
        OrEmpty(strMeasurementId), OrEmpty(strApiSecretKeyGA4), OrEmpty(strTelemetryGatewayUrl),
        OrEmpty(strApiSecretKeyTelemetry), OrEmpty(strApplicationName), OrEmpty(strApplicationVersion),
        nLanguageId, OrEmpty(strTranslationsTableName), bInternalUse);
  } catch (...) {
    delete m_pGcRootAnalytics;
    throw;
  }
}

TembrixAnalyticsManager::~TembrixAnalyticsManager() {
  // Releases only this facade's reference; the manager stays cached.
  delete m_pGcRootAnalytics;
  m_pGcRootAnalytics = nullptr;
}

TembrixAnalyticsManager& TembrixAnalyticsManager::operator=(const TembrixAnalyticsManager& other) {
  if (m_pGcRootAnalytics == nullptr) m_pGcRootAnalytics = new GcRootAnalytics();
  // Copied first: on self-assignment the handle keeps its own manager.
  *m_pGcRootAnalytics->m_pHandle = GcRootAnalytics::HandleOf(other.m_pGcRootAnalytics);
  return *this;
}

// --- buffer getters ---

bool TembrixAnalyticsManager::GetApplicationName(wchar_t* strApplicationName, const unsigned nBufferLength) {
  TembrixAnalyticsManagerCs* manager = ManagerOf(m_pGcRootAnalytics);
  return manager && tbx::analytics::CopyToBuffer(manager->GetApplicationName(), strApplicationName, nBufferLength);
}

bool TembrixAnalyticsManager::GetApplicationDisplayName(wchar_t* strApplicationName, const unsigned nBufferLength) {
  TembrixAnalyticsManagerCs* manager = ManagerOf(m_pGcRootAnalytics);
  return manager &&
         tbx::analytics::CopyToBuffer(manager->GetApplicationDisplayName(), strApplicationName, nBufferLength);
}

bool TembrixAnalyticsManager::GetApplicationVersion(wchar_t* strApplicationVersion, const unsigned nBufferLength) {
  TembrixAnalyticsManagerCs* manager = ManagerOf(m_pGcRootAnalytics);
  return manager &&
         tbx::analytics::CopyToBuffer(manager->GetApplicationVersion(), strApplicationVersion, nBufferLength);
}

bool TembrixAnalyticsManager::GetLanguage(wchar_t* strLanguage, const unsigned nBufferLength) {
  TembrixAnalyticsManagerCs* manager = ManagerOf(m_pGcRootAnalytics);
  return manager && tbx::analytics::CopyToBuffer(manager->GetLanguage(), strLanguage, nBufferLength);
}

bool TembrixAnalyticsManager::GetUMN(wchar_t* strUMN, const unsigned nBufferLength) {
  TembrixAnalyticsManagerCs* manager = ManagerOf(m_pGcRootAnalytics);
  return manager && tbx::analytics::CopyToBuffer(manager->GetUMN(), strUMN, nBufferLength);
}

// --- create operations ---

namespace {

// The four stamped values of an event: what the facade's own getters
// would write into buffers of kStampLength, taken straight from the
// managed manager, so no text is copied into a buffer and out again.
struct Stamp {
  ManagedString displayName;
  ManagedString version;
  ManagedString language;
  ManagedString umn;
};

// Reads the four values in this order; the first that cannot be had (or
// would not fit its buffer) ends the reading with false.
bool ReadStamp(const GcRootAnalytics* root, Stamp& stamp) {
  using tbx::analytics::KeepAsBuffered;
  TembrixAnalyticsManagerCs* manager = ManagerOf(root);
  if (manager == nullptr) return false;
  stamp.displayName = manager->GetApplicationDisplayName();
  if (!KeepAsBuffered(stamp.displayName, kStampLength)) return false;
  stamp.version = manager->GetApplicationVersion();
  if (!KeepAsBuffered(stamp.version, kStampLength)) return false;
  stamp.language = manager->GetLanguage();
  if (!KeepAsBuffered(stamp.language, kStampLength)) return false;
  stamp.umn = manager->GetUMN();
  return KeepAsBuffered(stamp.umn, kStampLength);
}

// The four events of a command or a measurement share one form: the stamp,
// then the name (null gives no event) and the module.
template <class Event>
TelemetryEvent* CreateStampedEvent(const GcRootAnalytics* root, const wchar_t* strName, const wchar_t* strModule) {
  Stamp stamp;
  if (!ReadStamp(root, stamp) || strName == nullptr) return nullptr;
  return TelemetryEventFactory::Create<Event>(std::move(stamp.displayName), std::move(stamp.version),
                                              ManagedString(std::wstring(strName)), OrEmpty(strModule),
                                              std::move(stamp.language), std::move(stamp.umn));
}

}  // namespace

TelemetryEvent* TembrixAnalyticsManager::CreateLaunchAppEvent(const wchar_t* strModule) {
  Stamp stamp;
  if (!ReadStamp(m_pGcRootAnalytics, stamp)) return nullptr;
  return TelemetryEventFactory::Create<Managed::LaunchAppTelemetryEventCs>(
      std::move(stamp.displayName), std::move(stamp.version), OrEmpty(strModule), false, std::move(stamp.language),
      std::move(stamp.umn));
}

TelemetryEvent* TembrixAnalyticsManager::CreateStartCommandEvent(const wchar_t* strCommandName,
                                                                 const wchar_t* strModule) {
  return CreateStampedEvent<Managed::StartCommandTelemetryEventCs>(m_pGcRootAnalytics, strCommandName, strModule);
}

TelemetryEvent* TembrixAnalyticsManager::CreateCommandEvent(const wchar_t* strCommandName,
                                                            const wchar_t* strModule) {
  return CreateStampedEvent<Managed::CommandTelemetryEventCs>(m_pGcRootAnalytics, strCommandName, strModule);
}

TelemetryEvent* TembrixAnalyticsManager::CreateStartMeasureTimeEvent(const wchar_t* strMeasureTimeName,
                                                                     const wchar_t* strModule) {
  return CreateStampedEvent<Managed::StartMeasureTimeTelemetryEventCs>(m_pGcRootAnalytics, strMeasureTimeName,
                                                                       strModule);
}

TelemetryEvent* TembrixAnalyticsManager::CreateMeasureTimeEvent(const wchar_t* strMeasureTimeName,
                                                                const wchar_t* strModule) {
  return CreateStampedEvent<Managed::MeasureTimeTelemetryEventCs>(m_pGcRootAnalytics, strMeasureTimeName,
                                                                  strModule);
}

// --- hand-over ---

void TembrixAnalyticsManager::SendEvent(TelemetryEvent*& pEvent) {
  TembrixAnalyticsManagerCs* manager = ManagerOf(m_pGcRootAnalytics);
  if (pEvent != nullptr && manager != nullptr && pEvent->m_pGcRootEvent != nullptr &&
      pEvent->m_pGcRootEvent->m_pHandle != nullptr) {
    // An exception leaves here before the deletion: the event stays the
    // caller's.
    manager->SendEvent(*pEvent->m_pGcRootEvent->m_pHandle);
  }
  DeleteEvent(pEvent);
}

void TembrixAnalyticsManager::PostEvent(TelemetryEvent*& pEvent) {
  TembrixAnalyticsManagerCs* manager = ManagerOf(m_pGcRootAnalytics);
  if (pEvent != nullptr && manager != nullptr && pEvent->m_pGcRootEvent != nullptr &&
      pEvent->m_pGcRootEvent->m_pHandle != nullptr) {
    manager->PostEvent(*pEvent->m_pGcRootEvent->m_pHandle);
  }
  DeleteEvent(pEvent);
}

void TembrixAnalyticsManager::DeleteEvent(TelemetryEvent*& pEvent) {
  if (pEvent == nullptr) return;
  delete pEvent;
  pEvent = nullptr;
}

namespace {

// Hands over an event a shortcut created. No caller ever owned it, so when
// the hand-over throws (and so keeps its hands off the event) it is deleted
// here before the exception goes on.
void HandOver(TembrixAnalyticsManager& manager, void (TembrixAnalyticsManager::*handOver)(TelemetryEvent*&),
              TelemetryEvent* event) {
  if (event == nullptr) return;
  try {
    (manager.*handOver)(event);
  } catch (...) {
    delete event;
    throw;
  }
}

}  // namespace

void TembrixAnalyticsManager::SendLaunchAppEvent(const wchar_t* strModule) {
  HandOver(*this, &TembrixAnalyticsManager::SendEvent, CreateLaunchAppEvent(strModule));
}

void TembrixAnalyticsManager::SendStartCommandEvent(const wchar_t* strCommandName, const wchar_t* strModule) {
  HandOver(*this, &TembrixAnalyticsManager::SendEvent, CreateStartCommandEvent(strCommandName, strModule));
}

void TembrixAnalyticsManager::SendCommandEvent(const wchar_t* strCommandName, const wchar_t* strModule) {
  HandOver(*this, &TembrixAnalyticsManager::SendEvent, CreateCommandEvent(strCommandName, strModule));
}

void TembrixAnalyticsManager::SendStartMeasureTimeEvent(const wchar_t* strMeasureTimeName,
                                                        const wchar_t* strModule) {
  HandOver(*this, &TembrixAnalyticsManager::SendEvent, CreateStartMeasureTimeEvent(strMeasureTimeName, strModule));
}

void TembrixAnalyticsManager::SendMeasureTimeEvent(const wchar_t* strMeasureTimeName, const wchar_t* strModule) {
  HandOver(*this, &TembrixAnalyticsManager::SendEvent, CreateMeasureTimeEvent(strMeasureTimeName, strModule));
}

void TembrixAnalyticsManager::PostLaunchAppEvent(const wchar_t* strModule) {
  HandOver(*this, &TembrixAnalyticsManager::PostEvent, CreateLaunchAppEvent(strModule));
}

void TembrixAnalyticsManager::PostStartCommandEvent(const wchar_t* strCommandName, const wchar_t* strModule) {
  HandOver(*this, &TembrixAnalyticsManager::PostEvent, CreateStartCommandEvent(strCommandName, strModule));
}

void TembrixAnalyticsManager::PostCommandEvent(const wchar_t* strCommandName, const wchar_t* strModule) {
  HandOver(*this, &TembrixAnalyticsManager::PostEvent, CreateCommandEvent(strCommandName, strModule));
}

void TembrixAnalyticsManager::PostStartMeasureTimeEvent(const wchar_t* strMeasureTimeName,
                                                        const wchar_t* strModule) {
  HandOver(*this, &TembrixAnalyticsManager::PostEvent, CreateStartMeasureTimeEvent(strMeasureTimeName, strModule));
}

void TembrixAnalyticsManager::PostMeasureTimeEvent(const wchar_t* strMeasureTimeName, const wchar_t* strModule) {
  HandOver(*this, &TembrixAnalyticsManager::PostEvent, CreateMeasureTimeEvent(strMeasureTimeName, strModule));
}

void TembrixAnalyticsManager::SetInternal(const bool bInternalUse) {
  if (TembrixAnalyticsManagerCs* manager = ManagerOf(m_pGcRootAnalytics)) manager->SetInternal(bInternalUse);
}

void TembrixAnalyticsManager::Work() {
  if (TembrixAnalyticsManagerCs* manager = ManagerOf(m_pGcRootAnalytics)) manager->Work();
}

// --- the scope trackers: a start event when the scope opens, an end event
// when it closes, each sent at once through the facade ---

namespace {

// An owned copy of a host string; null stays null, empty stays empty.
wchar_t* Copy(const wchar_t* text) {
  if (text == nullptr) return nullptr;
  const std::size_t size = std::wcslen(text);
  auto* copy = new wchar_t[size + 1];
  std::wmemcpy(copy, text, size + 1);
  return copy;
}

// Sends an event the tracker created (and so owns, like a shortcut's).
void SendCreated(TembrixAnalyticsManager* manager, TelemetryEvent* event) {
  HandOver(*manager, &TembrixAnalyticsManager::SendEvent, event);
}

// The end of a scope. A failure to send the end event reaches the code that
// ends the tracker, unless the tracker's own scope is being left by an
// exception, one that was not yet in flight when the tracker was built: a
// second exception there would end the process, so the analytics failure
// gives way. Exceptions already in flight at construction (a tracker inside
// a cleanup that runs during unwinding) do not count.
template <class Send>
void EndScope(int uncaughtAtStart, Send send) {
  try {
    send();
  } catch (...) {
    if (std::uncaught_exceptions() <= uncaughtAtStart) throw;
  }
}

// Frees a tracker's two string copies when it goes out of scope, whatever
// the end event's send does.
struct FreeCopies {
  wchar_t*& name;
  wchar_t*& module;
  ~FreeCopies() {
    delete[] name;
    delete[] module;
    name = module = nullptr;
  }
};

}  // namespace

TembrixAnalyticsManager::CommandTracker::CommandTracker(TembrixAnalyticsManager* pAnalytics,
                                                        const wchar_t* strCommandName, const wchar_t* strModule,
                                                        bool bAssessExecutionTime)
    : m_pAnalytics(pAnalytics),
      m_strCommandName(Copy(strCommandName)),
      m_strModule(nullptr),
      m_uncaughtAtStart(std::uncaught_exceptions()) {
  try {
    m_strModule = Copy(strModule);
    if (m_pAnalytics != nullptr && m_strCommandName != nullptr && bAssessExecutionTime)
      SendCreated(m_pAnalytics, m_pAnalytics->CreateStartCommandEvent(m_strCommandName, m_strModule));
  } catch (...) {
    // No destructor runs for a constructor that throws.
    delete[] m_strCommandName;
    delete[] m_strModule;
    throw;
  }
}

TembrixAnalyticsManager::CommandTracker::~CommandTracker() noexcept(false) {
  FreeCopies copies{m_strCommandName, m_strModule};
  if (m_pAnalytics != nullptr && m_strCommandName != nullptr)
    EndScope(m_uncaughtAtStart, [&] {
      SendCreated(m_pAnalytics, m_pAnalytics->CreateCommandEvent(m_strCommandName, m_strModule));
    });
}

TembrixAnalyticsManager::MeasureTime::MeasureTime(TembrixAnalyticsManager* pAnalytics,
                                                  const wchar_t* strMeasureTimeName, const wchar_t* strModule)
    : m_pAnalytics(pAnalytics),
      m_strMeasureTimeName(Copy(strMeasureTimeName)),
      m_strModule(nullptr),
      m_uncaughtAtStart(std::uncaught_exceptions()) {
  try {
    m_strModule = Copy(strModule);
    if (m_pAnalytics != nullptr && m_strMeasureTimeName != nullptr)
      SendCreated(m_pAnalytics, m_pAnalytics->CreateStartMeasureTimeEvent(m_strMeasureTimeName, m_strModule));
  } catch (...) {
    delete[] m_strMeasureTimeName;
    delete[] m_strModule;
    throw;
  }
}

TembrixAnalyticsManager::MeasureTime::~MeasureTime() noexcept(false) {
  FreeCopies copies{m_strMeasureTimeName, m_strModule};
  if (m_pAnalytics != nullptr && m_strMeasureTimeName != nullptr)
    EndScope(m_uncaughtAtStart, [&] {
      SendCreated(m_pAnalytics, m_pAnalytics->CreateMeasureTimeEvent(m_strMeasureTimeName, m_strModule));
    });
}

}  // namespace Tembrix::Protection::Native

// --- the managed manager's conversion to this facade ---

namespace Tembrix::Protection::Managed {

Native::TembrixAnalyticsManager* TembrixAnalyticsManagerCs::ToNative(
    const std::shared_ptr<TembrixAnalyticsManagerCs>& managedAnalytics) {
  if (!managedAnalytics) return nullptr;
  return static_cast<Native::TembrixAnalyticsManager*>(*managedAnalytics);
}

TembrixAnalyticsManagerCs::operator Native::TembrixAnalyticsManager*() const {
  // The application name is the cache key, so the new facade finds this
  // very manager; a null value is passed as an empty string.
  const std::wstring applicationName = GetApplicationName().value_or(L"");
  const std::wstring applicationVersion = GetApplicationVersion().value_or(L"");
  const std::wstring translationsTableName = GetTranslationsTable().value_or(L"");
  return new Native::TembrixAnalyticsManager(applicationName.c_str(), applicationVersion.c_str(), GetLanguageId(),
                                             translationsTableName.c_str());
}

}  // namespace Tembrix::Protection::Managed
