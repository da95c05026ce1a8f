// TelemetryEvent: one analytics event as native hosts handle it.
//
// A thin facade: it keeps no event data of its own, only a pointer to a
// holder of one strong handle to the managed event (TelemetryEventCs). Two
// facades refer to the same event after an assignment, each through its own
// holder; the event lives as long as any facade or the analytics library
// refers to it.
//
// Strings are zero-terminated wide-character strings, taken up to their
// terminator. Buffer lengths count wide characters, the terminator
// included. A getter answers false, leaving the buffer untouched, for a
// null buffer, a zero length, an empty facade, or a value that is absent,
// null or empty; when the value with its terminator does not fit, the
// buffer receives an empty string and the answer is false. A getter never
// copies part of a value.
//
// Setters on an empty facade, or with a null argument, do nothing.
//
// In the general constructor and the factories, strModule and strLanguage
// may be null (taken as empty: the event then has no "module" or
// "language" parameter). The other strings are expected to be non-null; a
// null one is taken as a null text of the event (for the machine
// identifier: the event then resolves this machine's identifier itself).
//
// A facade returned by a factory belongs to the caller, who deletes it or
// hands it to TembrixAnalyticsManager::SendEvent or DeleteEvent.
//
// No locks: a facade and its event are used by one thread at a time.
#pragma once

#include "TembrixExport.h"

class GcRootTelemetryEvent;

namespace Tembrix::Protection::Native {

class TembrixAnalyticsManager;

class TelemetryEvent {
 public:
  // An empty facade: it refers to no event.
  TBX_API TelemetryEvent();
  // A facade over a new event of type Unknown ("type" = "unknown").
  TBX_API TelemetryEvent(const wchar_t* strName, const wchar_t* strApplicationName,
                         const wchar_t* strApplicationVersion, const wchar_t* strModule,
                         const wchar_t* strLanguage, const wchar_t* strUMN);
  TBX_API ~TelemetryEvent();

  TelemetryEvent(const TelemetryEvent&) = delete;
  // Makes this facade refer to otherEvent's event (none when otherEvent is
  // empty). Self-assignment changes nothing.
  TBX_API TelemetryEvent& operator=(const TelemetryEvent& otherEvent);

  // "launch_app", the module never part of the name.
  static TBX_API TelemetryEvent* CreateLaunchAppEvent(const wchar_t* strApplicationName,
                                                      const wchar_t* strApplicationVersion,
                                                      const wchar_t* strModule, const wchar_t* strLanguage,
                                                      const wchar_t* strUMN);
  static TBX_API TelemetryEvent* CreateStartCommandEvent(const wchar_t* strApplicationName,
                                                         const wchar_t* strApplicationVersion,
                                                         const wchar_t* strCommand, const wchar_t* strModule,
                                                         const wchar_t* strLanguage, const wchar_t* strUMN);
  static TBX_API TelemetryEvent* CreateCommandEvent(const wchar_t* strApplicationName,
                                                    const wchar_t* strApplicationVersion, const wchar_t* strCommand,
                                                    const wchar_t* strModule, const wchar_t* strLanguage,
                                                    const wchar_t* strUMN);
  static TBX_API TelemetryEvent* CreateStartMeasureTimeEvent(const wchar_t* strApplicationName,
                                                             const wchar_t* strApplicationVersion,
                                                             const wchar_t* strMeasureTime,
                                                             const wchar_t* strModule, const wchar_t* strLanguage,
                                                             const wchar_t* strUMN);
  static TBX_API TelemetryEvent* CreateMeasureTimeEvent(const wchar_t* strApplicationName,
                                                        const wchar_t* strApplicationVersion,
                                                        const wchar_t* strMeasureTime, const wchar_t* strModule,
                                                        const wchar_t* strLanguage, const wchar_t* strUMN);

  TBX_API void SetParameter(const wchar_t* strParameterName, const wchar_t* strParameterValue);
  TBX_API void SetParam1(const wchar_t* strParameterValue);
  TBX_API void SetParam2(const wchar_t* strParameterValue);
  TBX_API void SetParam3(const wchar_t* strParameterValue);

  TBX_API bool GetName(wchar_t* pName, unsigned int nBufferLength);
  TBX_API bool GetParameter(const wchar_t* pParameterName, wchar_t* pParameterValue, unsigned int nBufferLength);
  TBX_API bool GetParam1(wchar_t* pParameterValue, unsigned int nBufferLength);
  TBX_API bool GetParam2(wchar_t* pParameterValue, unsigned int nBufferLength);
  TBX_API bool GetParam3(wchar_t* pParameterValue, unsigned int nBufferLength);

 private:
  // The analytics facade hands the managed event to its manager; the
  // factories' shared builder sets a new facade's event.
  friend class TembrixAnalyticsManager;
  friend struct TelemetryEventFactory;

  GcRootTelemetryEvent* m_pGcRootEvent;
};

}  // namespace Tembrix::Protection::Native
