// The native event facade over the managed event model.
#include "TelemetryEvent.h"

#include <utility>

#include "analytics/GcRootTelemetryEvent.h"
#include "analytics/NativeBuffer.h"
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

namespace {

// Module and language: a null pointer is an empty text.
ManagedString OrEmpty(const wchar_t* text) { return ManagedString(std::wstring(text ? text : L"")); }

// The event a holder refers to, or null.
TelemetryEventCs* EventOf(const GcRootTelemetryEvent* root) {
  if (root == nullptr || root->m_pHandle == nullptr) return nullptr;
  return root->m_pHandle->get();
}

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
  GcRootTelemetryEvent::Handle target;
  if (otherEvent.m_pGcRootEvent != nullptr && otherEvent.m_pGcRootEvent->m_pHandle != nullptr)
    target = *otherEvent.m_pGcRootEvent->m_pHandle;
  // Copy first: on self-assignment the handle keeps its own event.
  *m_pGcRootEvent->m_pHandle = std::move(target);
  return *this;
}

// --- factories: the event is built first, so nothing leaks if it throws ---

TelemetryEvent* TelemetryEvent::CreateLaunchAppEvent(const wchar_t* strApplicationName,
                                                     const wchar_t* strApplicationVersion, const wchar_t* strModule,
                                                     const wchar_t* strLanguage, const wchar_t* strUMN) {
  GcRootTelemetryEvent::Handle event = std::make_shared<Managed::LaunchAppTelemetryEventCs>(
      FromNullable(strApplicationName), FromNullable(strApplicationVersion), OrEmpty(strModule), false,
      OrEmpty(strLanguage), FromNullable(strUMN));
  auto* facade = new TelemetryEvent();
  *facade->m_pGcRootEvent->m_pHandle = std::move(event);
  return facade;
}

TelemetryEvent* TelemetryEvent::CreateStartCommandEvent(const wchar_t* strApplicationName,
                                                        const wchar_t* strApplicationVersion,
                                                        const wchar_t* strCommand, const wchar_t* strModule,
                                                        const wchar_t* strLanguage, const wchar_t* strUMN) {
  GcRootTelemetryEvent::Handle event = std::make_shared<Managed::StartCommandTelemetryEventCs>(
      FromNullable(strApplicationName), FromNullable(strApplicationVersion), FromNullable(strCommand),
      OrEmpty(strModule), OrEmpty(strLanguage), FromNullable(strUMN));
  auto* facade = new TelemetryEvent();
  *facade->m_pGcRootEvent->m_pHandle = std::move(event);
  return facade;
}

TelemetryEvent* TelemetryEvent::CreateCommandEvent(const wchar_t* strApplicationName,
                                                   const wchar_t* strApplicationVersion, const wchar_t* strCommand,
                                                   const wchar_t* strModule, const wchar_t* strLanguage,
                                                   const wchar_t* strUMN) {
  GcRootTelemetryEvent::Handle event = std::make_shared<Managed::CommandTelemetryEventCs>(
      FromNullable(strApplicationName), FromNullable(strApplicationVersion), FromNullable(strCommand),
      OrEmpty(strModule), OrEmpty(strLanguage), FromNullable(strUMN));
  auto* facade = new TelemetryEvent();
  *facade->m_pGcRootEvent->m_pHandle = std::move(event);
  return facade;
}

TelemetryEvent* TelemetryEvent::CreateStartMeasureTimeEvent(const wchar_t* strApplicationName,
                                                            const wchar_t* strApplicationVersion,
                                                            const wchar_t* strMeasureTime, const wchar_t* strModule,
                                                            const wchar_t* strLanguage, const wchar_t* strUMN) {
  GcRootTelemetryEvent::Handle event = std::make_shared<Managed::StartMeasureTimeTelemetryEventCs>(
      FromNullable(strApplicationName), FromNullable(strApplicationVersion), FromNullable(strMeasureTime),
      OrEmpty(strModule), OrEmpty(strLanguage), FromNullable(strUMN));
  auto* facade = new TelemetryEvent();
  *facade->m_pGcRootEvent->m_pHandle = std::move(event);
  return facade;
}

TelemetryEvent* TelemetryEvent::CreateMeasureTimeEvent(const wchar_t* strApplicationName,
                                                       const wchar_t* strApplicationVersion,
                                                       const wchar_t* strMeasureTime, const wchar_t* strModule,
                                                       const wchar_t* strLanguage, const wchar_t* strUMN) {
  GcRootTelemetryEvent::Handle event = std::make_shared<Managed::MeasureTimeTelemetryEventCs>(
      FromNullable(strApplicationName), FromNullable(strApplicationVersion), FromNullable(strMeasureTime),
      OrEmpty(strModule), OrEmpty(strLanguage), FromNullable(strUMN));
  auto* facade = new TelemetryEvent();
  *facade->m_pGcRootEvent->m_pHandle = std::move(event);
  return facade;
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
