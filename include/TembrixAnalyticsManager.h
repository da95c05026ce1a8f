// TembrixAnalyticsManager: the analytics manager as native hosts see it.
//
// A thin facade over the managed manager of its application name
// (TembrixAnalyticsManagerCs): it holds one pointer to a holder of a handle
// to that manager, obtained from the managed factories and their
// process-wide cache, and forwards every operation to it. Several facades,
// and .NET hosts, may share one managed manager; destroying or reassigning
// a facade never disposes of it.
//
// A facade "has a manager" when the factory accepted its arguments (a
// blank application name, measurement id or gateway address gives none).
// Without a manager every operation is a silent no-op: the getters answer
// false, the create operations null, and SendEvent still deletes the event
// it is given. A null string given to a constructor stands for an empty
// one.
//
// Buffer getters: false with the buffer untouched for no manager, a null
// buffer, a zero length, or a null or empty value; false with an empty
// string in the buffer when the value and its terminator need more than
// nBufferLength characters; otherwise the value is copied and the answer is
// true. Lengths count wide characters, the terminator included.
//
// Events: the create operations stamp the display name, version, language
// name and machine identifier, each read into a 256-character buffer, so a
// value of 256 characters or more yields no event. A returned event belongs
// to the caller until SendEvent (or DeleteEvent) deletes it and nulls the
// caller's pointer - whether or not it could be sent. Only when the managed
// side throws does SendEvent return by the exception with the event still
// the caller's.
//
// Members without TBX_API (GetUMN, PostEvent, the post shortcuts, Work) are
// not exported: they serve the component itself.
//
// Not for use from two threads at once; creating facades follows the
// managed manager cache's rules.
#pragma once

#include "TelemetryEvent.h"
#include "TembrixExport.h"

class GcRootAnalytics;

namespace Tembrix::Protection::Native {

class TembrixAnalyticsManager {
 public:
  // Brackets a command run: the start event at construction when
  // bAssessExecutionTime is set, the command (end) event at destruction in
  // every case; both sent at once. Nothing is sent for a null manager
  // pointer or a null command name (an empty name is sent). The names are
  // copied, so the caller's strings may go away after construction. The
  // manager has to outlive the tracker.
  //
  // An exception of the managed side while creating or sending an event
  // reaches the code that constructs or ends the tracker, the destructor
  // included - except when the tracker's own scope is being left by an
  // exception (one thrown after the tracker was built), when the analytics
  // failure is dropped rather than ending the process. A tracker built and
  // ended inside a cleanup that runs during another exception's unwinding
  // ends normally, so its failure reaches that cleanup.
  class CommandTracker {
   public:
    TBX_API CommandTracker(TembrixAnalyticsManager* pAnalytics, const wchar_t* strCommandName,
                           const wchar_t* strModule, bool bAssessExecutionTime);
    TBX_API ~CommandTracker() noexcept(false);
    CommandTracker(const CommandTracker&) = delete;
    CommandTracker& operator=(const CommandTracker&) = delete;

   private:
    TembrixAnalyticsManager* m_pAnalytics;
    wchar_t* m_strCommandName;  // own copy; null when given null
    wchar_t* m_strModule;       // own copy; null when given null
    int m_uncaughtAtStart;      // std::uncaught_exceptions() at construction
  };

  // Brackets a measured operation: the start event at construction, the
  // measurement (end) event at destruction, both sent at once, under the
  // same rules as CommandTracker.
  class MeasureTime {
   public:
    TBX_API MeasureTime(TembrixAnalyticsManager* pAnalytics, const wchar_t* strMeasureTimeName,
                        const wchar_t* strModule);
    TBX_API ~MeasureTime() noexcept(false);
    MeasureTime(const MeasureTime&) = delete;
    MeasureTime& operator=(const MeasureTime&) = delete;

   private:
    TembrixAnalyticsManager* m_pAnalytics;
    wchar_t* m_strMeasureTimeName;  // own copy; null when given null
    wchar_t* m_strModule;           // own copy; null when given null
    int m_uncaughtAtStart;          // std::uncaught_exceptions() at construction
  };

  TBX_API TembrixAnalyticsManager(const wchar_t* strApplicationName, const wchar_t* strApplicationVersion,
                                  int nLanguageId, const wchar_t* strTranslationsTableName);
  TBX_API TembrixAnalyticsManager(const wchar_t* strMeasurementId, const wchar_t* strApiSecretKey,
                                  const wchar_t* strApplicationName, const wchar_t* strApplicationVersion,
                                  int nLanguageId, const wchar_t* strTranslationsTableName, bool bInternalUse);
  TBX_API TembrixAnalyticsManager(const wchar_t* strMeasurementId, const wchar_t* strApiSecretKeyGA4,
                                  const wchar_t* strTelemetryGatewayUrl, const wchar_t* strApiSecretKeyTelemetry,
                                  const wchar_t* strApplicationName, const wchar_t* strApplicationVersion,
                                  int nLanguageId, const wchar_t* strTranslationsTableName, bool bInternalUse);
  TBX_API ~TembrixAnalyticsManager();

  TembrixAnalyticsManager(const TembrixAnalyticsManager&) = delete;
  // Shares other's managed manager (none when other has none).
  TBX_API TembrixAnalyticsManager& operator=(const TembrixAnalyticsManager& other);

  TBX_API bool GetApplicationName(wchar_t* strApplicationName, const unsigned nBufferLength);
  TBX_API bool GetApplicationDisplayName(wchar_t* strApplicationName, const unsigned nBufferLength);
  TBX_API bool GetApplicationVersion(wchar_t* strApplicationVersion, const unsigned nBufferLength);
  // The language name ("english_international", ...), not the index.
  TBX_API bool GetLanguage(wchar_t* strLanguage, const unsigned nBufferLength);
  bool GetUMN(wchar_t* strUMN, const unsigned nBufferLength);

  TBX_API TelemetryEvent* CreateLaunchAppEvent(const wchar_t* strModule);
  // Null for a null name; an empty name is accepted.
  TBX_API TelemetryEvent* CreateStartCommandEvent(const wchar_t* strCommandName, const wchar_t* strModule);
  TBX_API TelemetryEvent* CreateCommandEvent(const wchar_t* strCommandName, const wchar_t* strModule);
  TBX_API TelemetryEvent* CreateStartMeasureTimeEvent(const wchar_t* strMeasureTimeName, const wchar_t* strModule);
  TBX_API TelemetryEvent* CreateMeasureTimeEvent(const wchar_t* strMeasureTimeName, const wchar_t* strModule);

  // Send (at once) or post (delivered at Work) the event, then delete it
  // and null pEvent. A null pEvent is left alone.
  TBX_API void SendEvent(TelemetryEvent*& pEvent);
  void PostEvent(TelemetryEvent*& pEvent);
  // Deletes the event and nulls pEvent; uses nothing of this facade.
  TBX_API void DeleteEvent(TelemetryEvent*& pEvent);

  TBX_API void SendLaunchAppEvent(const wchar_t* strModule);
  TBX_API void SendStartCommandEvent(const wchar_t* strCommandName, const wchar_t* strModule);
  TBX_API void SendCommandEvent(const wchar_t* strCommandName, const wchar_t* strModule);
  TBX_API void SendStartMeasureTimeEvent(const wchar_t* strMeasureTimeName, const wchar_t* strModule);
  TBX_API void SendMeasureTimeEvent(const wchar_t* strMeasureTimeName, const wchar_t* strModule);
  void PostLaunchAppEvent(const wchar_t* strModule);
  void PostStartCommandEvent(const wchar_t* strCommandName, const wchar_t* strModule);
  void PostCommandEvent(const wchar_t* strCommandName, const wchar_t* strModule);
  void PostStartMeasureTimeEvent(const wchar_t* strMeasureTimeName, const wchar_t* strModule);
  void PostMeasureTimeEvent(const wchar_t* strMeasureTimeName, const wchar_t* strModule);

  TBX_API void SetInternal(const bool bInternalUse);
  void Work();

 private:
  GcRootAnalytics* m_pGcRootAnalytics;
};

}  // namespace Tembrix::Protection::Native
