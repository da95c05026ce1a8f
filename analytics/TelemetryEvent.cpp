// The native event facade over the managed event model.
#include "TelemetryEvent.h"

#include <utility>

#include "analytics/GcRootTelemetryEvent.h"
#include "analytics/NativeBuffer.h"
#include "analytics/TelemetryEventFactory.h"
#include "managed/CommandTelemetryEventCs.h"
#include "managed/LaunchAppTelemetryEventCs.h"
#include "managed/MeasureTimeTelemetryEventCs.h"
#include "managed/StartCommandTelemetryEventCs.h"
#include "managed/StartMeasureTimeTelemetryEventCs.h"

namespace Tembrix::Protection::Native {

using Managed::EventTypeCs;
using Managed::TelemetryEventCs;
using tbx::FromNullable;
using tbx::ManagedString;
using tbx::analytics::OrEmpty;

namespace {

// The event a holder refers to, or null.
TelemetryEventCs* EventOf(const GcRootTelemetryEvent* root) { return GcRootTelemetryEvent::TargetOf(root); }

}  // namespace

TelemetryEvent::TelemetryEvent() : m_pGcRootEvent(new GcRootTelemetryEvent()) {}

TelemetryEvent::TelemetryEvent(const wchar_t* strName, const wchar_t* strApplicationName,
                               const wchar_t* strApplicationVersion, const wchar_t* strModule,
                               const wchar_t* strLanguage, const wchar_t* strUMN)
    : TelemetryEvent() {
  // A delegating constructor has completed the object, so the destructor
  // frees the holder should the event's construction throw.
  *m_pGcRootEvent->m_pHandle =
      std::make_shared<TelemetryEventCs>(FromNullable(strName), EventTypeCs::Unknown, FromNullable(strApplicationName),
                                         FromNullable(strApplicationVersion), OrEmpty(strModule),
                                         OrEmpty(strLanguage), FromNullable(strUMN));
}

TelemetryEvent::~TelemetryEvent() {
  delete m_pGcRootEvent;
  m_pGcRootEvent = nullptr;
}

TelemetryEvent& TelemetryEvent::operator=(const TelemetryEvent& otherEvent) {
  if (m_pGcRootEvent == nullptr) m_pGcRootEvent = new GcRootTelemetryEvent();
  // Copied first: on self-assignment the handle keeps its own event.
  *m_pGcRootEvent->m_pHandle = GcRootTelemetryEvent::HandleOf(otherEvent.m_pGcRootEvent);
  return *this;
}

// --- factories ---

namespace {

// The four events of a command or a measurement: application, version,
// name, module, language and machine identifier.
template <class Event>
TelemetryEvent* CreateNamed(const wchar_t* strApplicationName, const wchar_t* strApplicationVersion,
                            const wchar_t* strName, const wchar_t* strModule, const wchar_t* strLanguage,
                            const wchar_t* strUMN) {
  return TelemetryEventFactory::Create<Event>(FromNullable(strApplicationName), FromNullable(strApplicationVersion),
                                              FromNullable(strName), OrEmpty(strModule), OrEmpty(strLanguage),
                                              FromNullable(strUMN));
}

}  // namespace

TelemetryEvent* TelemetryEvent::CreateLaunchAppEvent(const wchar_t* strApplicationName,
                                                     const wchar_t* strApplicationVersion, const wchar_t* strModule,
                                                     const wchar_t* strLanguage, const wchar_t* strUMN) {
  return TelemetryEventFactory::Create<Managed::LaunchAppTelemetryEventCs>(
      FromNullable(strApplicationName), FromNullable(strApplicationVersion), OrEmpty(strModule), false,
      OrEmpty(strLanguage), FromNullable(strUMN));
}

TelemetryEvent* TelemetryEvent::CreateStartCommandEvent(const wchar_t* strApplicationName,
                                                        const wchar_t* strApplicationVersion,
                                                        const wchar_t* strCommand, const wchar_t* strModule,
                                                        const wchar_t* strLanguage, const wchar_t* strUMN) {
  return CreateNamed<Managed::StartCommandTelemetryEventCs>(
      strApplicationName, strApplicationVersion, strCommand, strModule, strLanguage, strUMN);
}

TelemetryEvent* TelemetryEvent::CreateCommandEvent(const wchar_t* strApplicationName,
                                                   const wchar_t* strApplicationVersion, const wchar_t* strCommand,
                                                   const wchar_t* strModule, const wchar_t* strLanguage,
                                                   const wchar_t* strUMN) {
  return CreateNamed<Managed::CommandTelemetryEventCs>(
      strApplicationName, strApplicationVersion, strCommand, strModule, strLanguage, strUMN);
}

TelemetryEvent* TelemetryEvent::CreateStartMeasureTimeEvent(const wchar_t* strApplicationName,
                                                            const wchar_t* strApplicationVersion,
                                                            const wchar_t* strMeasureTime, const wchar_t* strModule,
                                                            const wchar_t* strLanguage, const wchar_t* strUMN) {
  return CreateNamed<Managed::StartMeasureTimeTelemetryEventCs>(
      strApplicationName, strApplicationVersion, strMeasureTime, strModule, strLanguage, strUMN);
}

TelemetryEvent* TelemetryEvent::CreateMeasureTimeEvent(const wchar_t* strApplicationName,
                                                       const wchar_t* strApplicationVersion,
                                                       const wchar_t* strMeasureTime, const wchar_t* strModule,
                                                       const wchar_t* strLanguage, const wchar_t* strUMN) {
  return CreateNamed<Managed::MeasureTimeTelemetryEventCs>(
      strApplicationName, strApplicationVersion, strMeasureTime, strModule, strLanguage, strUMN);
}

// --- setters ---

void TelemetryEvent::SetParameter(const wchar_t* strParameterName, const wchar_t* strParameterValue) {
  TelemetryEventCs* event = EventOf(m_pGcRootEvent);
  if (strParameterName == nullptr || strParameterValue == nullptr || event == nullptr) return;
  event->SetParameter(std::wstring(strParameterName), std::wstring(strParameterValue));
}

void TelemetryEvent::SetParam1(const wchar_t* strParameterValue) {
  TelemetryEventCs* event = EventOf(m_pGcRootEvent);
  if (strParameterValue == nullptr || event == nullptr) return;
  event->SetParam1(std::wstring(strParameterValue));
}

void TelemetryEvent::SetParam2(const wchar_t* strParameterValue) {
  TelemetryEventCs* event = EventOf(m_pGcRootEvent);
  if (strParameterValue == nullptr || event == nullptr) return;
  event->SetParam2(std::wstring(strParameterValue));
}

void TelemetryEvent::SetParam3(const wchar_t* strParameterValue) {
  TelemetryEventCs* event = EventOf(m_pGcRootEvent);
  if (strParameterValue == nullptr || event == nullptr) return;
  event->SetParam3(std::wstring(strParameterValue));
}

// --- getters ---

bool TelemetryEvent::GetName(wchar_t* pName, unsigned int nBufferLength) {
  TelemetryEventCs* event = EventOf(m_pGcRootEvent);
  if (pName == nullptr || nBufferLength == 0 || event == nullptr) return false;
  return tbx::analytics::CopyToBuffer(event->GetName(), pName, nBufferLength);
}

bool TelemetryEvent::GetParameter(const wchar_t* pParameterName, wchar_t* pParameterValue,
                                  unsigned int nBufferLength) {
  TelemetryEventCs* event = EventOf(m_pGcRootEvent);
  if (pParameterValue == nullptr || nBufferLength == 0 || event == nullptr || pParameterName == nullptr)
    return false;
  ManagedString value;
  if (!event->GetParameter(std::wstring(pParameterName), value)) return false;
  return tbx::analytics::CopyToBuffer(value, pParameterValue, nBufferLength);
}

bool TelemetryEvent::GetParam1(wchar_t* pParameterValue, unsigned int nBufferLength) {
  TelemetryEventCs* event = EventOf(m_pGcRootEvent);
  if (pParameterValue == nullptr || nBufferLength == 0 || event == nullptr) return false;
  ManagedString value;
  if (!event->GetParam1(value)) return false;
  return tbx::analytics::CopyToBuffer(value, pParameterValue, nBufferLength);
}

bool TelemetryEvent::GetParam2(wchar_t* pParameterValue, unsigned int nBufferLength) {
  TelemetryEventCs* event = EventOf(m_pGcRootEvent);
  if (pParameterValue == nullptr || nBufferLength == 0 || event == nullptr) return false;
  ManagedString value;
  if (!event->GetParam2(value)) return false;
  return tbx::analytics::CopyToBuffer(value, pParameterValue, nBufferLength);
}

bool TelemetryEvent::GetParam3(wchar_t* pParameterValue, unsigned int nBufferLength) {
  TelemetryEventCs* event = EventOf(m_pGcRootEvent);
  if (pParameterValue == nullptr || nBufferLength == 0 || event == nullptr) return false;
  ManagedString value;
  if (!event->GetParam3(value)) return false;
  return tbx::analytics::CopyToBuffer(value, pParameterValue, nBufferLength);
}

}  // namespace Tembrix::Protection::Native
